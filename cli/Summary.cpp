#include "Summary.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// One row per summary item: plain-text label, JSON key and value text, so
// both forms list the same items in the same order.
struct Item {
    const char* label;
    const char* key;
    std::string plain;
    std::string json;
};

// Nine significant digits print every float exactly enough to read it back.
std::string Number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

Item NumberItem(const char* label, const char* key, double value) {
    return {label, key, Number(value), std::isfinite(value) ? Number(value) : "null"};
}

Item ConvergedItem(const char* label, const char* key, bool ran, bool converged) {
    if (!ran) return {label, key, "not run", "null"};
    return {label, key, converged ? "yes" : "no", converged ? "true" : "false"};
}

std::vector<Item> Items(const RunSummary& s) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
    std::vector<Item> items{
        {"charges", "charges", std::to_string(s.charges), std::to_string(s.charges)},
        {"seed", "seed", std::to_string(s.seed), std::to_string(s.seed)},
        {"levels", "levels", std::to_string(s.levels), std::to_string(s.levels)},
        NumberItem("energy", "energy", static_cast<double>(s.energy)),
        NumberItem("best energy", "bestEnergy", static_cast<double>(s.bestEnergy)),
        NumberItem("temperature", "temperature", static_cast<double>(s.temperature)),
        NumberItem("step", "step", static_cast<double>(s.step)),
        ConvergedItem("annealing converged", "annealConverged", s.annealRan, s.annealConverged),
        {"relaxation iterations", "relaxIterations", std::to_string(s.relaxIterations),
         std::to_string(s.relaxIterations)},
        NumberItem("relaxation change", "relaxChange", static_cast<double>(s.relaxChange)),
        ConvergedItem("relaxation converged", "relaxConverged", s.relaxRan, s.relaxConverged),
        {"solver", "solver", s.exactSolver ? "exact" : "relax",
         s.exactSolver ? "\"exact\"" : "\"relax\""},
    };
    if (s.exactSolver && s.relaxRan) {
        items.push_back(NumberItem("max error bound", "maxErrorBound", s.maxErrorBound));
    }
    items.push_back({"seconds", "seconds", seconds, seconds});
    return items;
}

}  // namespace

std::string SummaryText(const RunSummary& summary) {
    std::string text;
    for (const Item& item : Items(summary)) {
        text += std::string(item.label) + ": " + item.plain + "\n";
    }
    return text;
}

std::string SummaryJson(const RunSummary& summary) {
    std::string text = "{";
    bool first = true;
    for (const Item& item : Items(summary)) {
        if (!first) text += ", ";
        first = false;
        text += "\"" + std::string(item.key) + "\": " + item.json;
    }
    return text + "}\n";
}
