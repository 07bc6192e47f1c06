// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real desktop program, offscreen, through a long mix of commands,
// mouse edits, dialogs with extreme values and hostile files, drawn from one
// table by a seeded generator, so a run can be repeated exactly.
//
// Each idle pass is one call of the program's idle handler with its count,
// after the event queue has been emptied (paints, deletions of closed windows),
// which is what the idle host does between calls; the host's own timer is held
// back so that the mix alone decides when a pass runs. Prompts go through the
// seam and are answered by the driver.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "DrawnValues.h"
#include "HostileFiles.h"

class ProgramFixture;
class QDialog;
class QWidget;
class CSettingsDlg;
class CPointSettingsDlg;

// An idle pass stands for this much use of the program: the idle calls' spacing while a run goes
// on. 20,000 passes are some 6.7 minutes of use, an hour 180,000 passes.
constexpr double kMillisecondsPerPass = 20.0;

struct SoakOptions {
    long long passes = 20000;
    unsigned seed = 1;
    // The most resident memory may grow from the end of the warm-up to the end of the run.
    long long growthBoundKiB = 8 * 1024;
    // The most the memory the program holds may grow per hour of use, beyond what grows by
    // design (the notebook log); on top of kLiveMemoryNoiseKiB for what the state of the
    // moment holds (128 charges or 1, which windows are open).
    long long liveGrowthKiBPerHour = 4 * 1024;
    // Memory held back on purpose at every annealing level, to see the bound catch a leak.
    long long leakBytesPerLevel = 0;
};

// The spread of the memory held between two states of the program that hold the same.
constexpr long long kLiveMemoryNoiseKiB = 4 * 1024;

struct SoakResult {
    long long passes = 0;
    long long actions = 0;
    long long levels = 0;
    long long relaxSteps = 0;
    long long warmUpPasses = 0;
    long long residentAtStartKiB = 0;
    long long residentAfterWarmUpKiB = 0;
    long long residentAtEndKiB = 0;
    long long peakResidentKiB = 0;
    // The memory the program holds (the allocator's blocks in use) less the notebook log's
    // rows, sampled every kSamplePasses after the warm-up.
    std::vector<long long> liveKiB;
    long long notebookLogKiB = 0;
    long long longestLog = 0;
    long long allowedNotANumbers = 0;
    long long rowsChecked = 0;
    long long fieldsChecked = 0;
    double seconds = 0.0;
    std::map<QString, long long> actionCounts;
    std::map<QString, long long> messageCounts;
    QStringList faults;

    long long GrowthKiB() const { return residentAtEndKiB - residentAfterWarmUpKiB; }
    double HoursOfUse() const { return double(passes) * kMillisecondsPerPass / 3.6e6; }
    // The least held in the last fifth of the samples less the least in the first fifth: the
    // least is the state that holds least, so what stays behind shows as a rising least.
    long long LiveGrowthKiB() const;
};

class SoakDriver {
public:
    // `folder` holds the hostile files and what the saves write; it must exist.
    SoakDriver(const SoakOptions& options, const QString& folder);
    ~SoakDriver();
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    SoakResult Run();

private:
    struct Action {
        const char* name;
        int weight;
        // False when the action could not act in the program's present state.
        bool (SoakDriver::*perform)();
    };
    static const Action kActions[];

    void RunAction();
    void RunPass();
    void SampleLiveMemory();
    void NoteMessages();
    int Random(int below);
    bool Chance(int percent);

    bool New();
    bool Randomize();
    bool Anneal();
    bool Stop();
    bool CalculatePotential();
    bool CalculateField();
    bool RestoreMinimum();
    bool Palette();
    bool PictureSwitch();
    bool AddCharges();
    bool FillTo128();
    bool RemoveCharges();
    bool DownToOne();
    bool MoveACharge();
    bool PinCharges();
    bool PointSettings();
    bool Settings();
    bool OpenFile();
    bool SaveSimulation();
    bool SaveNotebook();
    bool ToggleToolbox();
    bool ToggleNotebook();
    bool CloseAWindow();
    bool About();
    bool SwitchLocale();

    // The tool through the Toolbox's button, opening the Toolbox first if need be.
    bool ChooseTool(const char* button);
    QWidget* ChargesView() const;
    QPoint ChargePoint(int index) const;
    bool ClickInChargesView(const QPoint& point);
    int AnswerDialog(QDialog& dialog);
    int AnswerSettings(CSettingsDlg& dialog);
    int AnswerPointSettings(CPointSettingsDlg& dialog);

    SoakOptions m_options;
    QString m_folder;
    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<HostileFiles> m_files;
    std::mt19937 m_random;
    DrawnValues m_values;
    SoakResult m_result;
    int m_nIdleCount = 0;
    long long m_nPassesLeftInAction = 0;
    const char* m_pCurrentAction = "start-up";
    std::vector<std::vector<char>> m_leaked;
};
