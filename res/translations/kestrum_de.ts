<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Kestrum Learning Tool</source>
        <translation>Kestrum Lernprogramm</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>by the Kestrum developers</source>
        <translation>von den Kestrum-Entwicklern</translation>
    </message>
    <message>
        <source>Kestrum settles equal charges by simulated annealing and finds their potential by relaxation on a grid.</source>
        <translation>Kestrum ordnet gleiche Ladungen durch simulierte Abkühlung an und berechnet ihr Potential durch Relaxation auf einem Gitter.</translation>
    </message>
    <message>
        <source>With thanks to everyone who tried it out.</source>
        <translation>Dank an alle, die es ausprobiert haben.</translation>
    </message>
    <message>
        <source>Kestrum is protected by copyright law. The Kestrum developers hold the rights in this program and its documentation. Copying, changing or passing on the program, in whole or in part, is allowed only as its licence permits; any other use may infringe those rights and can be pursued under the law.</source>
        <translation>Kestrum ist urheberrechtlich geschützt. Die Rechte an diesem Programm und seiner Dokumentation liegen bei den Kestrum-Entwicklern. Das Programm ganz oder teilweise zu kopieren, zu ändern oder weiterzugeben ist nur im Rahmen seiner Lizenz erlaubt; jede andere Nutzung kann diese Rechte verletzen und rechtlich verfolgt werden.</translation>
    </message>
    <message>
        <source>About Kestrum Tool</source>
        <translation>Über Kestrum</translation>
    </message>
    <message>
        <source>Kestrum icon</source>
        <translation>Kestrum-Symbol</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Legal notice</source>
        <translation>Rechtlicher Hinweis</translation>
    </message>
</context>
<context>
    <name>CAnnealingPlotView</name>
    <message>
        <source>Annealing Plot</source>
        <translation>Abkühlungsverlauf</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Annealing level</source>
        <translation>Abkühlungsstufe</translation>
    </message>
    <message>
        <source>Temperature (log)</source>
        <translation>Temperatur (log.)</translation>
    </message>
    <message>
        <source>No annealing levels yet: Anneal to plot them</source>
        <translation>Noch keine Abkühlungsstufen: zum Zeichnen abkühlen</translation>
    </message>
    <message>
        <source>Energy and temperature against the annealing level</source>
        <translation>Energie und Temperatur über der Abkühlungsstufe</translation>
    </message>
    <message>
        <source>: no annealing levels yet</source>
        <translation>: noch keine Abkühlungsstufen</translation>
    </message>
    <message>
        <source>: levels %1 to %2</source>
        <translation>: Stufen %1 bis %2</translation>
    </message>
    <message>
        <source>, energy from %1 to %2</source>
        <translation>, Energie von %1 bis %2</translation>
    </message>
    <message>
        <source>, temperature from %1 to %2</source>
        <translation>, Temperatur von %1 bis %2</translation>
    </message>
</context>
<context>
    <name>CElectronChargesView</name>
    <message>
        <source>Electron Charges</source>
        <translation>Elektronenladungen</translation>
    </message>
    <message>
        <source>Electron Charges</source>
        <comment>caption of the narrow charges window</comment>
        <translation>Ladungen</translation>
    </message>
    <message>
        <source>The charges as dots in the box; click to use the chosen tool</source>
        <translation>Die Ladungen als Punkte im Kasten; ein Klick wendet das gewählte Werkzeug an</translation>
    </message>
    <message>
        <source>Error adding charge:  Cannot exceed 128 charges!</source>
        <translation>Fehler beim Hinzufügen einer Ladung:  Mehr als 128 Ladungen sind nicht möglich!</translation>
    </message>
    <message>
        <source>Charges: %1.</source>
        <translation>Ladungen: %1.</translation>
    </message>
    <message>
        <source>Tab or an arrow key selects a charge.</source>
        <translation>Die Tabulatortaste oder eine Pfeiltaste wählt eine Ladung.</translation>
    </message>
    <message>
        <source>Charge %1 selected at X = %2, Y = %3, pinned.</source>
        <translation>Ladung %1 gewählt bei X = %2, Y = %3, fixiert.</translation>
    </message>
    <message>
        <source>Charge %1 selected at X = %2, Y = %3.</source>
        <translation>Ladung %1 gewählt bei X = %2, Y = %3.</translation>
    </message>
    <message>
        <source>; charge %1 at X %2, Y %3, %4</source>
        <translation>; Ladung %1 bei X %2, Y %3, %4</translation>
    </message>
    <message>
        <source>pinned</source>
        <translation>fixiert</translation>
    </message>
    <message>
        <source>not pinned</source>
        <translation>nicht fixiert</translation>
    </message>
</context>
<context>
    <name>CExportPictureDlg</name>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Include the colour &amp;legend</source>
        <translation>Farb&amp;legende einschließen</translation>
    </message>
    <message>
        <source>&amp;%1x (%2 x %3 pixels)</source>
        <translation>&amp;%1-fach (%2 x %3 Pixel)</translation>
    </message>
</context>
<context>
    <name>CFieldView</name>
    <message>
        <source>Energy Field</source>
        <translation>Energiefeld</translation>
    </message>
    <message>
        <source>field strength %1 (normalised; actual %2), direction %3</source>
        <translation>Feldstärke %1 (normiert; tatsächlich %2), Richtung %3</translation>
    </message>
    <message>
        <source>field strength</source>
        <translation>Feldstärke</translation>
    </message>
    <message>
        <source>The strength of the field over the box in false colour</source>
        <translation>Die Feldstärke über dem Kasten in Falschfarben</translation>
    </message>
    <message>
        <source>%1, direction %2</source>
        <translation>%1, Richtung %2</translation>
    </message>
    <message>
        <source>The field of the exact potential.</source>
        <translation>Das Feld des exakten Potentials.</translation>
    </message>
    <message>
        <source>From a relaxed potential: the actual strength is up to %1 from the exact.</source>
        <translation>Aus einem relaxierten Potential: Die tatsächliche Stärke weicht um bis zu %1 von der exakten ab.</translation>
    </message>
    <message>
        <source>From the exact potential before the change: the actual strength is up to %1 from the exact now.</source>
        <translation>Aus dem exakten Potential vor der Änderung: Die tatsächliche Stärke weicht um bis zu %1 von der jetzt exakten ab.</translation>
    </message>
    <message>
        <source>Field strength</source>
        <translation>Feldstärke</translation>
    </message>
    <message>
        <source>; units: potential (held charges = 1) per 2 pixels</source>
        <translation>; Einheiten: Potential (gehaltene Ladungen = 1) je 2 Pixel</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Run state</source>
        <translation>Laufzustand</translation>
    </message>
    <message>
        <source>numelec</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Number of charges</source>
        <translation>Anzahl der Ladungen</translation>
    </message>
    <message>
        <source>Kestrum</source>
        <translation>Kestrum</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Electron Charges menu</source>
        <translation>Menü Elektronenladungen</translation>
    </message>
    <message>
        <source>Picture menu</source>
        <translation>Menü Bild</translation>
    </message>
    <message>
        <source>Idle.</source>
        <translation>Leerlauf.</translation>
    </message>
    <message>
        <source>Annealing...</source>
        <translation>Abkühlung läuft...</translation>
    </message>
    <message>
        <source>Calculating Potential...</source>
        <translation>Potential wird berechnet...</translation>
    </message>
    <message>
        <source>Not active.</source>
        <translation>Nicht aktiv.</translation>
    </message>
    <message>
        <source>Annealing Plot menu</source>
        <translation>Menü Abkühlungsverlauf</translation>
    </message>
    <message>
        <source>Message; last result: %1</source>
        <translation>Meldung; letztes Ergebnis: %1</translation>
    </message>
</context>
<context>
    <name>CNotebookView</name>
    <message>
        <source>Iterations</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Delta X</source>
        <translation>Delta X</translation>
    </message>
    <message>
        <source>One row per annealing level with its temperature, energy and step size, and the position of every charge</source>
        <translation>Eine Zeile je Abkühlungsstufe mit Temperatur, Energie und Schrittweite, dazu die Position jeder Ladung</translation>
    </message>
    <message>
        <source>Notebook</source>
        <translation>Notizbuch</translation>
    </message>
    <message>
        <source>The annealing run level by level, and the charges&apos; coordinates</source>
        <translation>Der Abkühlungslauf Stufe für Stufe und die Koordinaten der Ladungen</translation>
    </message>
    <message>
        <source>Rows: %1.</source>
        <translation>Zeilen: %1.</translation>
    </message>
    <message>
        <source>Notebook page</source>
        <translation>Notizbuchseite</translation>
    </message>
</context>
<context>
    <name>CPointSettingsDlg</name>
    <message>
        <source>Point Settings</source>
        <translation>Punkteinstellungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;X Coord:</source>
        <translation>&amp;X-Koord.:</translation>
    </message>
    <message>
        <source>&amp;Y Coord:</source>
        <translation>&amp;Y-Koord.:</translation>
    </message>
    <message>
        <source>X Coord</source>
        <translation>X-Koordinate</translation>
    </message>
    <message>
        <source>Y Coord</source>
        <translation>Y-Koordinate</translation>
    </message>
    <message>
        <source>Charge %1</source>
        <translation>Ladung %1</translation>
    </message>
</context>
<context>
    <name>CPotentialView</name>
    <message>
        <source>Potential Energy</source>
        <translation>Potentielle Energie</translation>
    </message>
    <message>
        <source>potential %1</source>
        <translation>Potential %1</translation>
    </message>
    <message>
        <source>potential</source>
        <translation>Potential</translation>
    </message>
    <message>
        <source>The potential over the box in false colour</source>
        <translation>Das Potential über dem Kasten in Falschfarben</translation>
    </message>
    <message>
        <source>This is the exact potential.</source>
        <translation>Dies ist das exakte Potential.</translation>
    </message>
    <message>
        <source>Relaxed: up to %1 from the exact potential.</source>
        <translation>Relaxiert: weicht um bis zu %1 vom exakten Potential ab.</translation>
    </message>
    <message>
        <source>Exact before the change: up to %1 from the exact potential now.</source>
        <translation>Exakt vor der Änderung: weicht um bis zu %1 vom jetzt exakten Potential ab.</translation>
    </message>
    <message>
        <source>Potential (held charges = 1)</source>
        <translation>Potential (Ladungen = 1)</translation>
    </message>
    <message>
        <source>; units: held charges = 1</source>
        <translation>; Einheiten: gehaltene Ladungen = 1</translation>
    </message>
</context>
<context>
    <name>CProbesView</name>
    <message>
        <source>&amp;Delete Probe</source>
        <translation>Sonde &amp;löschen</translation>
    </message>
    <message>
        <source>Probes</source>
        <translation>Sonden</translation>
    </message>
    <message>
        <source>Ctrl+click the potential or field picture, or press P at its keyboard cursor (arrow keys), to drop a probe; at most %1. Probes are not part of the arrangement: they have no Undo.</source>
        <translation>Strg+Klick auf das Potential- oder Feldbild oder P an seinem Tastaturcursor (Pfeiltasten) setzt eine Sonde; höchstens %1. Sonden gehören nicht zur Anordnung: Sie lassen sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>&amp;Difference of probe</source>
        <translation>&amp;Differenz von Sonde</translation>
    </message>
    <message>
        <source>&amp;less probe</source>
        <translation>&amp;minus Sonde</translation>
    </message>
    <message>
        <source>Difference of probe</source>
        <translation>Differenz von Sonde</translation>
    </message>
    <message>
        <source>less probe</source>
        <translation>minus Sonde</translation>
    </message>
    <message>
        <source>Probes: %1 of %2.</source>
        <translation>Sonden: %1 von %2.</translation>
    </message>
    <message>
        <source>The charges have moved since the potential was computed: the values are out of date; Calculate Potential to update.</source>
        <translation>Die Ladungen haben sich bewegt, seit das Potential berechnet wurde: Die Werte sind veraltet; Potential berechnen aktualisiert sie.</translation>
    </message>
    <message>
        <source>Probe %1</source>
        <translation>Sonde %1</translation>
    </message>
    <message>
        <source>Drop two probes to see their potential difference and distance.</source>
        <translation>Setzen Sie zwei Sonden, um ihre Potentialdifferenz und ihren Abstand zu sehen.</translation>
    </message>
    <message>
        <source>Probe %1 less probe %2: potential difference %3; distance %4 box pixels</source>
        <translation>Sonde %1 minus Sonde %2: Potentialdifferenz %3; Abstand %4 Kastenpixel</translation>
    </message>
</context>
<context>
    <name>CSettingsDlg</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Wall Charges</source>
        <translation>&amp;Wandladungen</translation>
    </message>
    <message>
        <source>Top wall charge</source>
        <translation>Ladung der oberen Wand</translation>
    </message>
    <message>
        <source>Left wall charge</source>
        <translation>Ladung der linken Wand</translation>
    </message>
    <message>
        <source>Bottom wall charge</source>
        <translation>Ladung der unteren Wand</translation>
    </message>
    <message>
        <source>Right wall charge</source>
        <translation>Ladung der rechten Wand</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Animat&amp;e Relaxation</source>
        <translation>Relaxation a&amp;nimieren</translation>
    </message>
    <message>
        <source>A&amp;utomatic Cooling</source>
        <translation>A&amp;utom. Abkühlung</translation>
    </message>
    <message>
        <source>&amp;Annealing variables</source>
        <translation>&amp;Abkühlungsparameter</translation>
    </message>
    <message>
        <source>&amp;Number of electrons</source>
        <translation>Anzahl der &amp;Elektronen</translation>
    </message>
    <message>
        <source>Cooling &amp;factor</source>
        <translation>Abkühl&amp;faktor</translation>
    </message>
    <message>
        <source>&amp;Trials per temperature</source>
        <translation>&amp;Versuche je Temperatur</translation>
    </message>
    <message>
        <source>Temp to &amp;step ratio</source>
        <translation>Temperatur je &amp;Schritt</translation>
    </message>
    <message>
        <source>&amp;Relaxation Parameters</source>
        <translation>&amp;Relaxationsparameter</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>Verfa&amp;hren</translation>
    </message>
    <message>
        <source>Finishup &amp;Iterations</source>
        <translation>Nach&amp;lauf</translation>
    </message>
    <message>
        <source>To&amp;lerance</source>
        <translation>&amp;Toleranz</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>Stan&amp;dard</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Direct+SOR</source>
        <translation>Direkt+SOR</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Directional</source>
        <translation>Richtungsweise</translation>
    </message>
</context>
<context>
    <name>CToolboxDlg</name>
    <message>
        <source>&amp;Add a charge</source>
        <translation>Ladung &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove a charge</source>
        <translation>Ladung &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Pin/Unpin a charge</source>
        <translation>Ladung &amp;fixieren/lösen</translation>
    </message>
    <message>
        <source>&amp;Move a charge</source>
        <translation>Ladung &amp;verschieben</translation>
    </message>
    <message>
        <source>&amp;Set/Remove all pins</source>
        <translation>&amp;Alle fixieren/lösen</translation>
    </message>
    <message>
        <source>Show/Hide A&amp;xes</source>
        <translation>A&amp;chsen ein/aus</translation>
    </message>
    <message>
        <source>100 x Log(Temperature)</source>
        <translation>100 x Log(Temperatur)</translation>
    </message>
    <message>
        <source>Step size (Pixels x 100)</source>
        <translation>Schrittweite (Pixel x 100)</translation>
    </message>
    <message>
        <source>Cooling slowness (%)</source>
        <translation>Abkühlträgheit (%)</translation>
    </message>
    <message>
        <source>You can use Toolbox to move, add, remove, or pin (lock) a charge by clicking the button of your choice below. Eg. to move a charge, click on &quot;Move a charge,&quot; then click and drag the charge in the Electron Charges window.</source>
        <translation>Mit dem Werkzeugkasten verschieben, ergänzen, entfernen oder fixieren Sie eine Ladung: unten die Schaltfläche wählen. Zum Verschieben z. B. „Ladung verschieben“ klicken, dann die Ladung im Fenster Elektronenladungen ziehen.</translation>
    </message>
    <message>
        <source>Toolbox</source>
        <translation>Werkzeugkasten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Follows the annealing run</source>
        <translation>Folgt dem Abkühlungslauf</translation>
    </message>
</context>
<context>
    <name>CVelaApp</name>
    <message>
        <source>Kestrum</source>
        <translation>Kestrum</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>You must Anneal first!</source>
        <translation>Bitte zuerst abkühlen!</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Could Not Create</source>
        <translation>Konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>it is larger than 1 MB</source>
        <translation>sie ist größer als 1 MB</translation>
    </message>
    <message>
        <source>its first line is not a number of charges</source>
        <translation>ihre erste Zeile ist keine Anzahl von Ladungen</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a plain file (a pipe or a device)</source>
        <translation>es ist keine gewöhnliche Datei (sondern eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>Kestrum (*.kst)</source>
        <translation>Kestrum (*.kst)</translation>
    </message>
    <message>
        <source>Kestrum Files (*.kst)</source>
        <translation>Kestrum-Dateien (*.kst)</translation>
    </message>
    <message>
        <source>Could not access file.</source>
        <translation>Auf die Datei konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a simulation file: %2.

The charges and settings are as they were.</source>
        <translation>„%1“ ist keine Simulationsdatei: %2.

Ladungen und Einstellungen bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>Alt+Backspace</source>
        <translation>Alt+Rücktaste</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Strg+Y</translation>
    </message>
    <message>
        <source>the number of charges on its first line is outside 0 to %1</source>
        <translation>die Anzahl der Ladungen in ihrer ersten Zeile liegt nicht zwischen 0 und %1</translation>
    </message>
    <message>
        <source>line %1 is missing: the first line gives %2 charges and only %3 positions follow</source>
        <translation>Zeile %1 fehlt: Die erste Zeile nennt %2 Ladungen, es folgen aber nur %3 Positionen</translation>
    </message>
    <message>
        <source>line %1 is not the x and y of a charge</source>
        <translation>Zeile %1 enthält nicht x und y einer Ladung</translation>
    </message>
    <message>
        <source>line %1 places a charge outside the box (0 to %2)</source>
        <translation>Zeile %1 setzt eine Ladung außerhalb des Kastens (0 bis %2)</translation>
    </message>
    <message>
        <source>Could Not Create

&quot;%1&quot;: %2.</source>
        <translation>Konnte nicht erstellt werden

&quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Kestrum Scenarios (*.kscenario)</source>
        <translation>Kestrum-Szenarien (*.kscenario)</translation>
    </message>
    <message>
        <source>There is no example named &quot;%1&quot;.

The charges and settings are as they were.</source>
        <translation>Es gibt kein Beispiel namens „%1“.

Ladungen und Einstellungen bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>Example &quot;%1&quot;</source>
        <translation>Beispiel „%1“</translation>
    </message>
    <message>
        <source>a number from %1 to %2</source>
        <translation>eine Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>eines von %1</translation>
    </message>
    <message>
        <source>on or off</source>
        <translation>„on“ oder „off“</translation>
    </message>
    <message>
        <source>the x and y of a point from 0 to %1</source>
        <translation>x und y eines Punktes von 0 bis %1</translation>
    </message>
    <message>
        <source>the x and y of a point from 0 to %1, then &quot;pinned&quot; for a pinned charge</source>
        <translation>x und y eines Punktes von 0 bis %1, dahinter „pinned“ für eine fixierte Ladung</translation>
    </message>
    <message>
        <source>its first line is not &quot;%1&quot; and a version number</source>
        <translation>ihre erste Zeile ist nicht „%1“ mit einer Versionsnummer</translation>
    </message>
    <message>
        <source>it is a scenario of version %1, and this program reads version %2 only</source>
        <translation>es ist ein Szenario der Version %1, und dieses Programm liest nur Version %2</translation>
    </message>
    <message>
        <source>line %1 holds a control character or a byte of a binary file</source>
        <translation>Zeile %1 enthält ein Steuerzeichen oder ein Byte einer Binärdatei</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>Zeile %1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>line %1 is not a key, &quot;=&quot; and a value</source>
        <translation>Zeile %1 besteht nicht aus Schlüssel, „=“ und Wert</translation>
    </message>
    <message>
        <source>line %1: the key &quot;%2&quot; is unknown to this version</source>
        <translation>Zeile %1: Der Schlüssel „%2“ ist dieser Version unbekannt</translation>
    </message>
    <message>
        <source>line %1 gives %2 again (first on line %3)</source>
        <translation>Zeile %1 nennt %2 ein zweites Mal (zuerst in Zeile %3)</translation>
    </message>
    <message>
        <source>line %1: %2 must be %3</source>
        <translation>Zeile %1: %2 muss %3 sein</translation>
    </message>
    <message>
        <source>line %1 is one charge too many: at most %2 fit in the box</source>
        <translation>Zeile %1 ist eine Ladung zu viel: Höchstens %2 passen in den Kasten</translation>
    </message>
    <message>
        <source>line %1 is one probe too many: at most %2</source>
        <translation>Zeile %1 ist eine Messstelle zu viel: höchstens %2</translation>
    </message>
    <message>
        <source>it ends before its last line &quot;end&quot;: it may have been cut short</source>
        <translation>sie endet vor ihrer letzten Zeile „end“: Sie wurde vielleicht abgeschnitten</translation>
    </message>
    <message>
        <source>line %1 follows the last line &quot;end&quot;</source>
        <translation>Zeile %1 folgt auf die letzte Zeile „end“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a scenario: %2.

The charges and settings are as they were.</source>
        <translation>„%1“ ist kein Szenario: %2.

Ladungen und Einstellungen bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a scenario this program can read: %2.

The charges and settings are as they were.</source>
        <translation>„%1“ ist kein Szenario, das dieses Programm lesen kann: %2.

Ladungen und Einstellungen bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>All %1 probes are out: delete one in the Probes window first.</source>
        <translation>Alle %1 Sonden sind gesetzt: Löschen Sie zuerst eine im Fenster Sonden.</translation>
    </message>
    <message>
        <source>Probe %1 dropped at %2.</source>
        <translation>Sonde %1 gesetzt bei %2.</translation>
    </message>
    <message>
        <source>Probe %1 removed.</source>
        <translation>Sonde %1 entfernt.</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>Generate New Electron Charges</source>
        <translation>Neue Elektronenladungen erzeugen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>Open previously saved electron charges and settings</source>
        <translation>Gespeicherte Elektronenladungen und Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close windows</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>S&amp;peichern...</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>Sa&amp;ve Notebook...</source>
        <translation>Noti&amp;zbuch speichern...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Programm beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Toggle StatusBar</source>
        <translation>Statusleiste umschalten</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Wall charges, annealing and relaxing parameters, etc.</source>
        <translation>Wandladungen, Parameter der Abkühlung und der Relaxation usw.</translation>
    </message>
    <message>
        <source>Restore &amp;Minimum</source>
        <translation>&amp;Minimum wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Minimum</source>
        <translation>Minimum wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Randomize Charges</source>
        <translation>Ladungen &amp;zufällig verteilen</translation>
    </message>
    <message>
        <source>Ctrl-R</source>
        <translation>Strg-R</translation>
    </message>
    <message>
        <source>Generate new charges</source>
        <translation>Neue Ladungen erzeugen</translation>
    </message>
    <message>
        <source>&amp;Anneal</source>
        <translation>&amp;Abkühlen</translation>
    </message>
    <message>
        <source>Ctrl-A</source>
        <translation>Strg-A</translation>
    </message>
    <message>
        <source>Anneal the charges</source>
        <translation>Die Ladungen durch simulierte Abkühlung anordnen</translation>
    </message>
    <message>
        <source>Calculate &amp;Potential</source>
        <translation>&amp;Potential berechnen</translation>
    </message>
    <message>
        <source>Ctrl-P</source>
        <translation>Strg-P</translation>
    </message>
    <message>
        <source>Calculate potential energy of electron charges</source>
        <translation>Potentielle Energie der Elektronenladungen berechnen</translation>
    </message>
    <message>
        <source>Calculate &amp;Field</source>
        <translation>&amp;Feld berechnen</translation>
    </message>
    <message>
        <source>Calculate and graph energy field</source>
        <translation>Energiefeld berechnen und darstellen</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Ctrl-Z</source>
        <translation>Strg-Z</translation>
    </message>
    <message>
        <source>&amp;Toolbox</source>
        <translation>&amp;Werkzeugkasten</translation>
    </message>
    <message>
        <source>Ctrl-T</source>
        <translation>Strg-T</translation>
    </message>
    <message>
        <source>&amp;Notebook</source>
        <translation>&amp;Notizbuch</translation>
    </message>
    <message>
        <source>&amp;About Kestrum...</source>
        <translation>&amp;Über Kestrum...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Bring up Toolbox dialog box</source>
        <translation>Werkzeugkasten öffnen</translation>
    </message>
    <message>
        <source>Bring up settings dialog box</source>
        <translation>Dialogfeld Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Bring up Notebook window</source>
        <translation>Fenster Notizbuch öffnen</translation>
    </message>
    <message>
        <source>&amp;Randomize</source>
        <translation>&amp;Zufällig verteilen</translation>
    </message>
    <message>
        <source>Randomize charges</source>
        <translation>Ladungen zufällig verteilen</translation>
    </message>
    <message>
        <source>Anneal charges</source>
        <translation>Ladungen abkühlen</translation>
    </message>
    <message>
        <source>Calculate Potential</source>
        <translation>Potential berechnen</translation>
    </message>
    <message>
        <source>Calculate field</source>
        <translation>Feld berechnen</translation>
    </message>
    <message>
        <source>&amp;Gray Scale</source>
        <translation>&amp;Graustufen</translation>
    </message>
    <message>
        <source>Gray Scale &amp;Inverse</source>
        <translation>Graustufen &amp;invertiert</translation>
    </message>
    <message>
        <source>&amp;Radioactive</source>
        <translation>&amp;Radioaktiv</translation>
    </message>
    <message>
        <source>&amp;Spectrum</source>
        <translation>&amp;Spektrum</translation>
    </message>
    <message>
        <source>&amp;Earth</source>
        <translation>&amp;Erde</translation>
    </message>
    <message>
        <source>&amp;Desert</source>
        <translation>&amp;Wüste</translation>
    </message>
    <message>
        <source>&amp;Cosmic</source>
        <translation>&amp;Kosmisch</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Palette</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>Colour Legend</source>
        <translation>Farblegende</translation>
    </message>
    <message>
        <source>Show the colours&apos; values in a strip under the potential and field pictures</source>
        <translation>Die Werte der Farben in einem Streifen unter den Bildern von Potential und Feld zeigen</translation>
    </message>
    <message>
        <source>Scale Pictures to Window</source>
        <translation>Bilder an Fenster anpassen</translation>
    </message>
    <message>
        <source>Let the pictures fill their windows</source>
        <translation>Die Bilder füllen ihre Fenster</translation>
    </message>
    <message>
        <source>Pointer Read-out</source>
        <translation>Wert unter dem Zeiger</translation>
    </message>
    <message>
        <source>Show the position and the value under the pointer in the status bar</source>
        <translation>Position und Wert unter dem Zeiger in der Statusleiste zeigen</translation>
    </message>
    <message>
        <source>Picture Export and Copy</source>
        <translation>Bilder exportieren und kopieren</translation>
    </message>
    <message>
        <source>Add Export Picture and Copy Picture to the pictures&apos; pop-up menus, and copy with Ctrl+C</source>
        <translation>„Bild exportieren“ und „Bild kopieren“ in die Kontextmenüs der Bilder aufnehmen und mit Strg+C kopieren</translation>
    </message>
    <message>
        <source>Export Picture...</source>
        <translation>Bild exportieren...</translation>
    </message>
    <message>
        <source>Save this picture as a PNG file</source>
        <translation>Dieses Bild als PNG-Datei speichern</translation>
    </message>
    <message>
        <source>Copy Picture</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Strg+C</translation>
    </message>
    <message>
        <source>Copy this picture to the clipboard</source>
        <translation>Dieses Bild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Live Potential</source>
        <translation>Mitlaufendes Potential</translation>
    </message>
    <message>
        <source>Let the potential follow every change of the charges as it happens</source>
        <translation>Das Potential folgt jeder Änderung der Ladungen, sobald sie geschieht</translation>
    </message>
    <message>
        <source>Draw lines of equal potential, labelled with their values, over the potential picture</source>
        <translation>Linien gleichen Potentials, mit ihren Werten beschriftet, über das Bild des Potentials zeichnen</translation>
    </message>
    <message>
        <source>Draw the equipotential lines at this many evenly spaced levels</source>
        <translation>Die Äquipotentiallinien bei so vielen gleichmäßig verteilten Werten zeichnen</translation>
    </message>
    <message>
        <source>Draw arrows along the field over the field picture</source>
        <translation>Pfeile in Feldrichtung über das Bild des Feldes zeichnen</translation>
    </message>
    <message>
        <source>Equipotential Lines</source>
        <translation>Äquipotentiallinien</translation>
    </message>
    <message>
        <source>Lines at 5 Levels</source>
        <translation>Linien bei 5 Werten</translation>
    </message>
    <message>
        <source>Lines at 10 Levels</source>
        <translation>Linien bei 10 Werten</translation>
    </message>
    <message>
        <source>Lines at 20 Levels</source>
        <translation>Linien bei 20 Werten</translation>
    </message>
    <message>
        <source>Field Arrows</source>
        <translation>Feldpfeile</translation>
    </message>
    <message>
        <source>Annealing Plot</source>
        <translation>Abkühlungsverlauf</translation>
    </message>
    <message>
        <source>Show the energy and the temperature of the annealing run level by level</source>
        <translation>Energie und Temperatur des Abkühlungslaufs Stufe für Stufe zeigen</translation>
    </message>
    <message>
        <source>Export Plot...</source>
        <translation>Diagramm exportieren...</translation>
    </message>
    <message>
        <source>Save the annealing plot as a PNG file</source>
        <translation>Den Abkühlungsverlauf als PNG-Datei speichern</translation>
    </message>
    <message>
        <source>Copy Plot</source>
        <translation>Diagramm kopieren</translation>
    </message>
    <message>
        <source>Copy the annealing plot to the clipboard</source>
        <translation>Den Abkühlungsverlauf in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Alt+Backspace</source>
        <translation>Alt+Rücktaste</translation>
    </message>
    <message>
        <source>Take back the last change of the charges</source>
        <translation>Die letzte Änderung der Ladungen zurücknehmen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Strg+Y</translation>
    </message>
    <message>
        <source>Make the change taken back again</source>
        <translation>Die zurückgenommene Änderung wieder ausführen</translation>
    </message>
    <message>
        <source>Extended Menus</source>
        <translation>Erweiterte Menüs</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Show the exact potential of the charges instead of a relaxation toward it</source>
        <translation>Das exakte Potential der Ladungen zeigen statt einer Relaxation dorthin</translation>
    </message>
    <message>
        <source>Exact Potential</source>
        <translation>Exaktes Potential</translation>
    </message>
    <message>
        <source>Run Results</source>
        <translation>Laufergebnisse</translation>
    </message>
    <message>
        <source>Show how each annealing and each potential ended in the status bar</source>
        <translation>Zeigen, wie jede Abkühlung und jedes Potential endete, in der Statusleiste</translation>
    </message>
    <message>
        <source>Name what the pictures show and in which units, in the legend and the read-out</source>
        <translation>In Legende und Zeigerwert nennen, was die Bilder zeigen und in welchen Einheiten</translation>
    </message>
    <message>
        <source>Units in Pictures</source>
        <translation>Einheiten in Bildern</translation>
    </message>
    <message>
        <source>Kestrum &amp;Handbook</source>
        <translation>Kestrum-&amp;Handbuch</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Open the handbook: the windows, the physics, every command and lessons</source>
        <translation>Das Handbuch öffnen: die Fenster, die Physik, alle Befehle und Lektionen</translation>
    </message>
    <message>
        <source>Open Scenar&amp;io...</source>
        <translation>Sz&amp;enario öffnen...</translation>
    </message>
    <message>
        <source>Open a scenario: the charges with their pins, every setting, the palette and the picture switches</source>
        <translation>Ein Szenario öffnen: die Ladungen mit ihren Fixierungen, alle Einstellungen, die Farbpalette und die Bildschalter</translation>
    </message>
    <message>
        <source>Save Scenario &amp;As...</source>
        <translation>Szenario speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the charges with their pins, every setting, the palette and the picture switches as a scenario</source>
        <translation>Die Ladungen mit ihren Fixierungen, alle Einstellungen, die Farbpalette und die Bildschalter als Szenario speichern</translation>
    </message>
    <message>
        <source>Exa&amp;mples</source>
        <translation>Beisp&amp;iele</translation>
    </message>
    <message>
        <source>Open a ready-made scenario that shows one lesson</source>
        <translation>Ein fertiges Szenario zu einer Lektion öffnen</translation>
    </message>
    <message>
        <source>Two Charges</source>
        <translation>Zwei Ladungen</translation>
    </message>
    <message>
        <source>A Ring of Charges</source>
        <translation>Ein Ring aus Ladungen</translation>
    </message>
    <message>
        <source>30 Charges Settle into a Lattice</source>
        <translation>30 Ladungen ordnen sich zu einem Gitter</translation>
    </message>
    <message>
        <source>A Strong Top Wall</source>
        <translation>Eine stark geladene obere Wand</translation>
    </message>
    <message>
        <source>Charges Pressed against a Wall</source>
        <translation>Ladungen an eine Wand gedrängt</translation>
    </message>
    <message>
        <source>128 Charges Screen the Interior</source>
        <translation>128 Ladungen schirmen das Innere ab</translation>
    </message>
    <message>
        <source>Cooling Too Fast: a Glassy Arrangement</source>
        <translation>Zu schnell abgekühlt: eine glasartige Anordnung</translation>
    </message>
    <message>
        <source>Cooling Slowly: a Settled Arrangement</source>
        <translation>Langsam abgekühlt: eine geordnete Anordnung</translation>
    </message>
    <message>
        <source>Three Relaxation Methods against the Exact Potential</source>
        <translation>Drei Relaxationsverfahren und das exakte Potential</translation>
    </message>
    <message>
        <source>Show the Edit menu with Undo and Redo, and the scenarios and examples in the File menu</source>
        <translation>Das Menü „Bearbeiten“ mit „Rückgängig“ und „Wiederholen“ zeigen, dazu die Szenarien und Beispiele im Menü „Datei“</translation>
    </message>
    <message>
        <source>Drop numbered probes on the pictures with Ctrl+click, or with P at the keyboard cursor, and list their values in the Probes window</source>
        <translation>Nummerierte Sonden mit Strg+Klick oder mit P am Tastaturcursor auf die Bilder setzen und ihre Werte im Fenster Sonden auflisten</translation>
    </message>
    <message>
        <source>&amp;Probes</source>
        <translation>S&amp;onden</translation>
    </message>
    <message>
        <source>Compute the potential on a finer grid for sharper pictures; on Fine and Finest the potential is always the exact solve, and the relaxation and its animation belong to the Standard grid</source>
        <translation>Das Potential auf einem feineren Gitter berechnen, für schärfere Bilder; bei Fein und Feinst ist das Potential immer die exakte Lösung, die Relaxation und ihre Animation gehören zum Standardgitter</translation>
    </message>
    <message>
        <source>&amp;Grid Resolution</source>
        <translation>&amp;Gitterauflösung</translation>
    </message>
    <message>
        <source>&amp;Standard (101 × 101)</source>
        <translation>&amp;Standard (101 × 101)</translation>
    </message>
    <message>
        <source>&amp;Fine (201 × 201)</source>
        <translation>&amp;Fein (201 × 201)</translation>
    </message>
    <message>
        <source>F&amp;inest (401 × 401)</source>
        <translation>Fe&amp;inst (401 × 401)</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>%1: please enter a number.</source>
        <translation>%1: Bitte geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>%1: please enter an integer.</source>
        <translation>%1: Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>%1: please enter a number between %2 and %3.</source>
        <translation>%1: Bitte geben Sie eine Zahl zwischen %2 und %3 ein.</translation>
    </message>
    <message>
        <source>Please enter a number between %2 and %3.</source>
        <translation>Bitte geben Sie eine Zahl zwischen %2 und %3 ein.</translation>
    </message>
    <message>
        <source>%1: please enter an integer between %2 and %3.</source>
        <translation>%1: Bitte geben Sie eine ganze Zahl zwischen %2 und %3 ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %2 and %3.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %2 und %3 ein.</translation>
    </message>
    <message>
        <source>&quot;%2&quot; could mean %3 or %4. Please enter the number without a thousands separator, with %5 as the decimal sign.</source>
        <translation>„%2“ kann %3 oder %4 bedeuten. Bitte geben Sie die Zahl ohne Tausendertrennzeichen und mit %5 als Dezimalzeichen ein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; could mean %3 or %4. Please enter the number without a thousands separator, with %5 as the decimal sign.</source>
        <translation>%1: „%2“ kann %3 oder %4 bedeuten. Bitte geben Sie die Zahl ohne Tausendertrennzeichen und mit %5 als Dezimalzeichen ein.</translation>
    </message>
</context>
<context>
    <name>GridPicture</name>
    <message>
        <source>Palette: %1.</source>
        <translation>Farbpalette: %1.</translation>
    </message>
    <message>
        <source>No values computed yet.</source>
        <translation>Noch keine Werte berechnet.</translation>
    </message>
    <message>
        <source>Values from %1 to %2; the colours span 0 to 1.</source>
        <translation>Werte von %1 bis %2; die Farben reichen von 0 bis 1.</translation>
    </message>
</context>
<context>
    <name>HandbookCommands</name>
    <message>
        <source>File menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>File menu, Examples (while Extended Menus is on)</source>
        <translation>Menü Datei, Beispiele (bei eingeschalteten erweiterten Menüs)</translation>
    </message>
    <message>
        <source>Edit menu (while Extended Menus is on)</source>
        <translation>Menü Bearbeiten (bei eingeschalteten erweiterten Menüs)</translation>
    </message>
    <message>
        <source>View menu</source>
        <translation>Menü Ansicht</translation>
    </message>
    <message>
        <source>Simulation menu</source>
        <translation>Menü Simulation</translation>
    </message>
    <message>
        <source>Tools menu</source>
        <translation>Menü Extras</translation>
    </message>
    <message>
        <source>Palette menu</source>
        <translation>Menü Palette</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Menü Hilfe</translation>
    </message>
    <message>
        <source>Pop-up menu of the Electron Charges window</source>
        <translation>Kontextmenü des Fensters Elektronenladungen</translation>
    </message>
    <message>
        <source>Pop-up menu of the Potential Energy and Energy Field windows</source>
        <translation>Kontextmenü der Fenster Potentielle Energie und Energiefeld</translation>
    </message>
    <message>
        <source>Pop-up menu of the Annealing Plot window</source>
        <translation>Kontextmenü des Fensters Abkühlungsverlauf</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>What it does</source>
        <translation>Was er tut</translation>
    </message>
    <message>
        <source>(while Extended Menus is on)</source>
        <translation>(bei eingeschalteten erweiterten Menüs)</translation>
    </message>
    <message>
        <source>always greyed</source>
        <translation>immer ausgegraut</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>always greyed; its key works</source>
        <translation>immer ausgegraut; die Taste wirkt</translation>
    </message>
    <message>
        <source>View menu, Grid Resolution</source>
        <translation>Menü Ansicht, Gitterauflösung</translation>
    </message>
</context>
<context>
    <name>HandbookWindow</name>
    <message>
        <source>Kestrum Handbook</source>
        <translation>Kestrum-Handbuch</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Handbook navigation</source>
        <translation>Navigation im Handbuch</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>C&amp;ontents</source>
        <translation>I&amp;nhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Zu suchende Wörter</translation>
    </message>
    <message>
        <source>Find &amp;pages with:</source>
        <translation>Seiten &amp;mit:</translation>
    </message>
    <message>
        <source>Pages found</source>
        <translation>Gefundene Seiten</translation>
    </message>
    <message>
        <source>No page holds these words.</source>
        <translation>Keine Seite enthält diese Wörter.</translation>
    </message>
</context>
<context>
    <name>ImagePictureView</name>
    <message>
        <source>, with equipotential lines at %1 levels</source>
        <translation>, mit Äquipotentiallinien bei %1 Werten</translation>
    </message>
    <message>
        <source>, with arrows along the field</source>
        <translation>, mit Pfeilen in Feldrichtung</translation>
    </message>
</context>
<context>
    <name>ModalPrompts</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
</context>
<context>
    <name>NotebookTable</name>
    <message>
        <source>Annealing table</source>
        <translation>Abkühlungstabelle</translation>
    </message>
    <message>
        <source>One row per annealing level with its temperature, energy and step size</source>
        <translation>Eine Zeile je Abkühlungsstufe mit Temperatur, Energie und Schrittweite</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Could not save the picture as %1:
%2</source>
        <translation>Das Bild konnte nicht als %1 gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Export Plot</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>Annealing Plot</source>
        <translation>Abkühlungsverlauf</translation>
    </message>
    <message>
        <source>Could not save the plot as %1:
%2</source>
        <translation>Das Diagramm konnte nicht als %1 gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>das Bild konnte nicht kodiert werden</translation>
    </message>
</context>
<context>
    <name>PlainFiles</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it is not a file name</source>
        <translation>das ist kein Dateiname</translation>
    </message>
    <message>
        <source>cannot look it up</source>
        <translation>sie lässt sich nicht nachschlagen</translation>
    </message>
    <message>
        <source>it is a symbolic link that loops</source>
        <translation>sie ist eine symbolische Verknüpfung, die im Kreis führt</translation>
    </message>
    <message>
        <source>it is a symbolic link to a missing file</source>
        <translation>sie ist eine symbolische Verknüpfung auf eine fehlende Datei</translation>
    </message>
    <message>
        <source>cannot follow the symbolic link</source>
        <translation>der symbolischen Verknüpfung lässt sich nicht folgen</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a plain file (a device, a pipe or a socket)</source>
        <translation>es ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)</translation>
    </message>
    <message>
        <source>cannot write to it</source>
        <translation>sie darf nicht geschrieben werden</translation>
    </message>
    <message>
        <source>cannot open the folder &quot;%1&quot;</source>
        <translation>der Ordner &quot;%1&quot; lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>cannot create a file in the folder &quot;%1&quot;</source>
        <translation>im Ordner &quot;%1&quot; lässt sich keine Datei anlegen</translation>
    </message>
    <message>
        <source>cannot give the new file the old one&apos;s permissions</source>
        <translation>die neue Datei lässt sich nicht mit den Rechten der alten versehen</translation>
    </message>
    <message>
        <source>cannot write the new file</source>
        <translation>die neue Datei lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>cannot put the new file in the old one&apos;s place</source>
        <translation>die neue Datei lässt sich nicht an die Stelle der alten setzen</translation>
    </message>
    <message>
        <source>cannot open it</source>
        <translation>sie lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>cannot read it</source>
        <translation>sie lässt sich nicht lesen</translation>
    </message>
</context>
<context>
    <name>ProbeTableModel</name>
    <message>
        <source>Probe</source>
        <translation>Sonde</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Potential</source>
        <translation>Potential</translation>
    </message>
    <message>
        <source>Field strength</source>
        <translation>Feldstärke</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
</context>
<context>
    <name>ReadOutText</name>
    <message>
        <source>out of date; Calculate Potential to update</source>
        <translation>veraltet; zum Aktualisieren Potential berechnen</translation>
    </message>
    <message>
        <source>X %1, Y %2</source>
        <translation>X %1, Y %2</translation>
    </message>
    <message>
        <source>all values</source>
        <translation>alle Werte</translation>
    </message>
    <message>
        <source>below %1</source>
        <translation>unter %1</translation>
    </message>
    <message>
        <source>%1 and above</source>
        <translation>%1 und darüber</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Colour band %1 of %2: %3 %4</source>
        <translation>Farbband %1 von %2: %3 %4</translation>
    </message>
    <message>
        <source> (exact)</source>
        <translation> (exakt)</translation>
    </message>
    <message>
        <source> (relaxed; exact %1)</source>
        <translation> (relaxiert; exakt %1)</translation>
    </message>
    <message>
        <source> (exact before the change; now %1)</source>
        <translation> (exakt vor der Änderung; jetzt %1)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
<context>
    <name>RunAnnouncements</name>
    <message>
        <source>Annealing finished after 1 level</source>
        <translation>Abkühlung nach 1 Stufe beendet</translation>
    </message>
    <message>
        <source>Annealing finished after %1 levels</source>
        <translation>Abkühlung nach %1 Stufen beendet</translation>
    </message>
    <message>
        <source>%1: energy %2; the lowest found, %3, comes back with Restore Minimum.</source>
        <translation>%1: Energie %2; die niedrigste gefundene, %3, bringt „Minimum wiederherstellen“ zurück.</translation>
    </message>
    <message>
        <source>%1: energy %2.</source>
        <translation>%1: Energie %2.</translation>
    </message>
    <message>
        <source>Potential calculated exactly in 1 solver iteration.</source>
        <translation>Potential exakt berechnet in 1 Löser-Iteration.</translation>
    </message>
    <message>
        <source>Potential calculated exactly in %1 solver iterations.</source>
        <translation>Potential exakt berechnet in %1 Löser-Iterationen.</translation>
    </message>
    <message>
        <source>Potential converged after 1 step.</source>
        <translation>Potential nach 1 Schritt konvergiert.</translation>
    </message>
    <message>
        <source>Potential converged after %1 steps.</source>
        <translation>Potential nach %1 Schritten konvergiert.</translation>
    </message>
</context>
<context>
    <name>RunController</name>
    <message>
        <source>Randomize</source>
        <translation>Zufällig verteilen</translation>
    </message>
    <message>
        <source>Restore Minimum</source>
        <translation>Minimum wiederherstellen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Add Charge</source>
        <translation>Ladung hinzufügen</translation>
    </message>
    <message>
        <source>Remove Charge</source>
        <translation>Ladung entfernen</translation>
    </message>
    <message>
        <source>Move Charge</source>
        <translation>Ladung verschieben</translation>
    </message>
    <message>
        <source>Point Settings</source>
        <translation>Punkteinstellungen</translation>
    </message>
    <message>
        <source>Pin Charge</source>
        <translation>Ladung fixieren</translation>
    </message>
    <message>
        <source>Unpin Charge</source>
        <translation>Ladung lösen</translation>
    </message>
    <message>
        <source>Set All Pins</source>
        <translation>Alle fixieren</translation>
    </message>
    <message>
        <source>Remove All Pins</source>
        <translation>Alle lösen</translation>
    </message>
    <message>
        <source>Anneal</source>
        <translation>Abkühlen</translation>
    </message>
    <message>
        <source>Open Scenario</source>
        <translation>Szenario öffnen</translation>
    </message>
</context>
<context>
    <name>StartupCommandLine</name>
    <message>
        <source>Kestrum, a learning tool for electrostatics: equal point charges settle in a box with charged walls, and their potential and field are drawn in false colour.</source>
        <translation>Kestrum, ein Lernprogramm zur Elektrostatik: Gleiche Punktladungen kommen in einem Kasten mit geladenen Wänden zur Ruhe, und ihr Potential und Feld werden in Falschfarben gezeigt.</translation>
    </message>
    <message>
        <source>one file at most: the program shows one simulation at a time</source>
        <translation>höchstens eine Datei: das Programm zeigt jeweils eine Simulation</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (siehe --help)</translation>
    </message>
    <message>
        <source>A simulation file (.kst) or a scenario (.kscenario) to open at start, as Ctrl+O opens it; it joins the recent files when it opened.</source>
        <translation>Eine Simulationsdatei (.kst) oder ein Szenario (.kscenario), das beim Start geöffnet wird, wie Strg+O es öffnet; konnte es geöffnet werden, kommt es in die Liste der zuletzt geöffneten Dateien.</translation>
    </message>
</context>
</TS>
