<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>brindlewick::filelist::AddAllFilesInFolder</name>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Dateiendung der zu ladenden Dateien:<byte value="xd"/><byte value="xd"/>(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte einen Ordner wählen:</translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Datei(en) hinzufügen – mit gedrückter Strg-Taste mehrere Dateien wählen</translation>
    </message>
    <message>
        <source>All Files (*.*) (*)</source>
        <translation>Alle Dateien (*.*) (*)</translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation>Sie haben zu viele Dateien zum Hinzufügen gewählt.<byte value="xd"/><byte value="xd"/>Bitte fügen Sie sie mit der Schaltfläche „Alle Dateien im Ordner hinzufügen“ hinzu.</translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::FileListView</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Dateien hierher ziehen und ablegen. Ein Doppelklick auf einen Eintrag entfernt ihn. Die Linie | nach rechts aus dem Fenster ziehen, um die vollständigen Namen zu sehen.</translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::ListFile</name>
    <message>
        <source>It is empty, and a list skips empty lines.</source>
        <translation>Er ist leer, und eine Liste überspringt leere Zeilen.</translation>
    </message>
    <message>
        <source>It holds a line break, and a list holds one path a line.</source>
        <translation>Er enthält einen Zeilenumbruch, und eine Liste enthält einen Pfad pro Zeile.</translation>
    </message>
    <message>
        <source>It ends with a carriage return, which a list drops at the end of a line.</source>
        <translation>Er endet mit einem Wagenrücklauf (CR), den eine Liste am Zeilenende weglässt.</translation>
    </message>
    <message>
        <source>1 listed file no longer exists and was left out:<byte value="xd"/><byte value="xd"/>%1</source>
        <translation>1 aufgeführte Datei existiert nicht mehr und wurde ausgelassen:<byte value="xd"/><byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>%1 listed files no longer exist and were left out, the first of them:<byte value="xd"/><byte value="xd"/>%2</source>
        <translation>%1 aufgeführte Dateien existieren nicht mehr und wurden ausgelassen, die erste davon:<byte value="xd"/><byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Lists of files (*.txt);;All Files (*)</source>
        <translation>Dateilisten (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>The list was not saved to %1<byte value="xd"/><byte value="xd"/>This entry cannot be written in it:<byte value="xd"/><byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Die Liste wurde nicht in %1 gespeichert.<byte value="xd"/><byte value="xd"/>Dieser Eintrag kann nicht in ihr stehen:<byte value="xd"/><byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>The list %1 was not read: line %2 holds a NUL byte, which no path can.</source>
        <translation>Die Liste %1 wurde nicht gelesen: Zeile %2 enthält ein NUL-Byte, das kein Pfad enthalten kann.</translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll das Programm den Ordner öffnen, in dem diese Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::ApplicationError</name>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file %1 could not be opened.</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The address %1 could not be opened.</source>
        <translation>Die Adresse %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
%2at line %3<byte value="xd"/><byte value="xd"/>Please email screenshot of this message to %4</source>
        <translation>%1<byte value="xd"/>
%2in Zeile %3<byte value="xd"/><byte value="xd"/>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an %4</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Programmfehler</translation>
    </message>
    <message>
        <source>The desktop folder could not be determined.</source>
        <translation>Der Ordner des Schreibtischs konnte nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>The scramble key is empty.</source>
        <translation>Der Schlüssel zum Verschlüsseln ist leer.</translation>
    </message>
    <message>
        <source>The text holds a character outside the 8-bit code page.</source>
        <translation>Der Text enthält ein Zeichen außerhalb der 8-Bit-Codepage.</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::EscapeError</name>
    <message>
        <source>a backslash at the end; \\ writes one</source>
        <translation>ein Backslash am Ende; \\ schreibt einen</translation>
    </message>
    <message>
        <source>\x takes exactly two hex digits</source>
        <translation>\x verlangt genau zwei Hexadezimalziffern</translation>
    </message>
    <message>
        <source>\u takes 1 to 6 hex digits in braces</source>
        <translation>\u verlangt 1 bis 6 Hexadezimalziffern in geschweiften Klammern</translation>
    </message>
    <message>
        <source>not a Unicode scalar value</source>
        <translation>kein Unicode-Skalarwert</translation>
    </message>
    <message>
        <source>use \t, \n, \r, \\, \xHH or \u{H...}</source>
        <translation>möglich sind \t, \n, \r, \\, \xHH oder \u{H...}</translation>
    </message>
    <message>
        <source>invalid escape &quot;%1&quot; at position %2 (%3)</source>
        <translation>ungültige Escape-Sequenz „%1“ an Position %2 (%3)</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::JoinMode</name>
    <message>
        <source>Join all lines into one long line</source>
        <translation>Alle Zeilen zu einer langen Zeile verbinden</translation>
    </message>
    <message>
        <source>Join every x number of lines</source>
        <translation>Je x Zeilen verbinden</translation>
    </message>
    <message>
        <source>Join after every x characters</source>
        <translation>Nach je x Zeichen umbrechen</translation>
    </message>
    <message>
        <source>Join until every blank line</source>
        <translation>Bis zu jeder Leerzeile verbinden</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::JoinOptions</name>
    <message>
        <source>Interpret escapes in the separator</source>
        <translation>Escape-Sequenzen im Trennzeichen auswerten</translation>
    </message>
    <message>
        <source>Write LF line breaks</source>
        <translation>LF-Zeilenumbrüche schreiben</translation>
    </message>
    <message>
        <source>Drop byte-order marks</source>
        <translation>Byte-Order-Marks weglassen</translation>
    </message>
    <message>
        <source>Skip empty lines</source>
        <translation>Leere Zeilen überspringen</translation>
    </message>
    <message>
        <source>Convert UTF-16 inputs</source>
        <translation>UTF-16-Eingaben umwandeln</translation>
    </message>
    <message>
        <source>UTF-16 converted</source>
        <translation>UTF-16 umgewandelt</translation>
    </message>
    <message>
        <source>Separator only between items</source>
        <translation>Trennzeichen nur zwischen Einträgen</translation>
    </message>
    <message>
        <source>separator between items</source>
        <translation>Trennzeichen zwischen Einträgen</translation>
    </message>
    <message>
        <source>Trim spaces and tabs</source>
        <translation>Leerzeichen und Tabulatoren abschneiden</translation>
    </message>
    <message>
        <source>trimmed</source>
        <translation>beschnitten</translation>
    </message>
    <message>
        <source>Drop repeated items</source>
        <translation>Wiederholte Einträge weglassen</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>eindeutig</translation>
    </message>
    <message>
        <source>Quote Items…</source>
        <translation>Einträge in Anführungszeichen…</translation>
    </message>
    <message>
        <source>The one character to put around each item (one inside it is doubled):</source>
        <translation>Das eine Zeichen, das jeden Eintrag umschließt (im Eintrag wird es verdoppelt):</translation>
    </message>
    <message>
        <source>quoted</source>
        <translation>in Anführungszeichen</translation>
    </message>
    <message>
        <source>Item Prefix…</source>
        <translation>Präfix der Einträge…</translation>
    </message>
    <message>
        <source>The text to write before each item:</source>
        <translation>Der Text vor jedem Eintrag:</translation>
    </message>
    <message>
        <source>prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Item Suffix…</source>
        <translation>Suffix der Einträge…</translation>
    </message>
    <message>
        <source>The text to write after each item:</source>
        <translation>Der Text nach jedem Eintrag:</translation>
    </message>
    <message>
        <source>suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Header Line…</source>
        <translation>Kopfzeile…</translation>
    </message>
    <message>
        <source>The line to write before each file ({name} is its name, {path} its path):</source>
        <translation>Die Zeile vor jeder Datei ({name} ist ihr Name, {path} ihr Pfad):</translation>
    </message>
    <message>
        <source>header</source>
        <translation>Kopfzeile</translation>
    </message>
    <message>
        <source>%1 holds an escape that cannot be used: %2.</source>
        <translation>%1 enthält eine Escape-Sequenz, die nicht verwendet werden kann: %2.</translation>
    </message>
    <message>
        <source>The quote character must be one character, not &quot;%1&quot;.</source>
        <translation>Das Anführungszeichen muss ein einzelnes Zeichen sein, nicht „%1“.</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::Setting</name>
    <message>
        <source>the separator</source>
        <translation>das Trennzeichen</translation>
    </message>
    <message>
        <source>the results folder</source>
        <translation>der Ergebnisordner</translation>
    </message>
    <message>
        <source>the file extension</source>
        <translation>die Dateiendung</translation>
    </message>
    <message>
        <source>the last folder scanned</source>
        <translation>der zuletzt durchsuchte Ordner</translation>
    </message>
    <message>
        <source>the last results folder picked</source>
        <translation>der zuletzt gewählte Ergebnisordner</translation>
    </message>
    <message>
        <source>the output file name</source>
        <translation>der Name der Ausgabedatei</translation>
    </message>
    <message>
        <source>the record of the sample files</source>
        <translation>die Liste der Beispieldateien</translation>
    </message>
    <message>
        <source>the option to interpret escapes</source>
        <translation>die Option, Escape-Sequenzen auszuwerten</translation>
    </message>
    <message>
        <source>the option to write LF line breaks</source>
        <translation>die Option, LF-Zeilenumbrüche zu schreiben</translation>
    </message>
    <message>
        <source>the option to drop byte-order marks</source>
        <translation>die Option, Byte-Order-Marks wegzulassen</translation>
    </message>
    <message>
        <source>the option to skip empty lines</source>
        <translation>die Option, leere Zeilen zu überspringen</translation>
    </message>
    <message>
        <source>the preview window&apos;s place</source>
        <translation>die Position des Vorschaufensters</translation>
    </message>
    <message>
        <source>the preview&apos;s choice to show separators and line ends</source>
        <translation>die Wahl der Vorschau, Trennzeichen und Zeilenenden anzuzeigen</translation>
    </message>
    <message>
        <source>the setting &quot;%1&quot;</source>
        <translation>die Einstellung „%1“</translation>
    </message>
    <message>
        <source>the option to convert UTF-16 inputs</source>
        <translation>die Option, UTF-16-Eingaben umzuwandeln</translation>
    </message>
    <message>
        <source>the option to put the separator only between items</source>
        <translation>die Option, das Trennzeichen nur zwischen Einträge zu setzen</translation>
    </message>
    <message>
        <source>the option to trim spaces and tabs</source>
        <translation>die Option, Leerzeichen und Tabulatoren abzuschneiden</translation>
    </message>
    <message>
        <source>the option to drop repeated items</source>
        <translation>die Option, wiederholte Einträge wegzulassen</translation>
    </message>
    <message>
        <source>the quote character</source>
        <translation>das Anführungszeichen</translation>
    </message>
    <message>
        <source>the prefix of each item</source>
        <translation>das Präfix jedes Eintrags</translation>
    </message>
    <message>
        <source>the suffix of each item</source>
        <translation>das Suffix jedes Eintrags</translation>
    </message>
    <message>
        <source>the header line</source>
        <translation>die Kopfzeile</translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::SettingsStore</name>
    <message>
        <source>%1 could not be saved to %2: the file or its folder cannot be written</source>
        <translation>%1 konnte nicht in %2 gespeichert werden: Die Datei oder ihr Ordner ist nicht beschreibbar</translation>
    </message>
</context>
<context>
    <name>brindlewick::preview::PreviewView</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>brindlewick::preview::PreviewWindow</name>
    <message>
        <source>Joined text</source>
        <translation>Verbundener Text</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The preview failed: %1</source>
        <translation>Die Vorschau ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The option could not be saved: %1</source>
        <translation>Die Option konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>not a valid count</source>
        <translation>keine gültige Anzahl</translation>
    </message>
    <message>
        <source>Show separators and line ends</source>
        <translation>Trennzeichen und Zeilenenden anzeigen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Separator: %1</source>
        <translation>Trennzeichen: %1</translation>
    </message>
    <message>
        <source>Count: &quot;%1&quot; is not a valid count.</source>
        <translation>Anzahl: „%1“ ist keine gültige Anzahl.</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1, %2 in. Output: %3.</source>
        <translation>%1, %2 gelesen. Ausgabe: %3.</translation>
    </message>
    <message>
        <source>Shown: its first %1.</source>
        <translation>Angezeigt: die ersten %1.</translation>
    </message>
    <message>
        <source>%1, %2 in. Output: counting… %3%</source>
        <translation>%1, %2 gelesen. Ausgabe: wird gezählt … %3 %</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>A setting could not be saved: %1</source>
        <translation>Eine Einstellung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Convert UTF-16 Inputs</source>
        <translation>UTF-16-Eingaben umwandeln</translation>
    </message>
    <message>
        <source>Convert UTF-16 inputs</source>
        <translation>UTF-16-Eingaben umwandeln</translation>
    </message>
    <message>
        <source>The option could not be saved: </source>
        <translation>Die Option konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Options on: </source>
        <translation>Aktive Optionen: </translation>
    </message>
    <message>
        <source>1 input looks like UTF-16 and is joined as bytes; converting it joins it as text.</source>
        <translation>1 Eingabe sieht nach UTF-16 aus und wird als Bytes verbunden; umgewandelt wird sie als Text verbunden.</translation>
    </message>
    <message>
        <source>%1 inputs look like UTF-16 and are joined as bytes; converting them joins them as text.</source>
        <translation>%1 Eingaben sehen nach UTF-16 aus und werden als Bytes verbunden; umgewandelt werden sie als Text verbunden.</translation>
    </message>
</context>
<context>
    <name>brindlewick::window::Form1</name>
    <message>
        <source>Files to join</source>
        <translation>Zu verbindende Dateien</translation>
    </message>
    <message>
        <source>Joined in this order. Delete removes the selected file; Alt+Up and Alt+Down move it.</source>
        <translation>Werden in dieser Reihenfolge verbunden. Entf entfernt die gewählte Datei, Alt+Nach-oben und Alt+Nach-unten verschieben sie.</translation>
    </message>
    <message>
        <source>Join mode</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>How the lines of the files are joined</source>
        <translation>Wie die Zeilen der Dateien verbunden werden</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Results folder</source>
        <translation>Ergebnisordner</translation>
    </message>
    <message>
        <source>Choose results folder</source>
        <translation>Ergebnisordner wählen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Separate each line with this character(s)</source>
        <translation>Jede Zeile mit diesem Zeichen (diesen Zeichen) trennen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add All Files In Folder</source>
        <translation>Alle Dateien im Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Start Joining</source>
        <translation>Verbinden starten</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation>Beispieldateien laden</translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation>Ergebnisse in diesem Ordner speichern</translation>
    </message>
    <message>
        <source>Save To This Folder</source>
        <translation>In diesem Ordner speichern</translation>
    </message>
    <message>
        <source>The hand cursor %1 could not be loaded: it is not a cursor picture.</source>
        <translation>Der Handzeiger %1 konnte nicht geladen werden: Die Datei ist kein Mauszeigerbild.</translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation>Datei(en)</translation>
    </message>
    <message>
        <source>%1 %2<byte value="xd"/>Joins the lines of plain-text files.<byte value="xd"/><byte value="xd"/>Licence: the terms that came with this copy of the program.<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>%1 %2<byte value="xd"/>Verbindet die Zeilen von Textdateien.<byte value="xd"/><byte value="xd"/>Lizenz: die Bedingungen, die dieser Kopie des Programms beiliegen.<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Add Files…</source>
        <translation>Dateien hinzufügen …</translation>
    </message>
    <message>
        <source>Add All Files In Folder…</source>
        <translation>Alle Dateien im Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Open List…</source>
        <translation>Liste öffnen …</translation>
    </message>
    <message>
        <source>Save List…</source>
        <translation>Liste speichern …</translation>
    </message>
    <message>
        <source>Stop Joining</source>
        <translation>Verbinden abbrechen</translation>
    </message>
    <message>
        <source>Open Result</source>
        <translation>Ergebnis öffnen</translation>
    </message>
    <message>
        <source>Show Result in Folder</source>
        <translation>Ergebnis im Ordner zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
    <message>
        <source>Remove Duplicates</source>
        <translation>Doppelte entfernen</translation>
    </message>
    <message>
        <source>Open Containing Folder</source>
        <translation>Übergeordneten Ordner öffnen</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy Joined Text</source>
        <translation>Verbundenen Text kopieren</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Output File Name…</source>
        <translation>Name der Ausgabedatei …</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About Brindlewick</source>
        <translation>Über Brindlewick</translation>
    </message>
    <message>
        <source>Open Home Page</source>
        <translation>Homepage öffnen</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>brindlewick::window::LastResult</name>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>is not a file but a FIFO or a device, which holds no text to copy.</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>ist keine Datei, sondern ein FIFO oder ein Gerät, und enthält keinen Text zum Kopieren.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>is larger than the %2 MiB that Copy Joined Text puts on the clipboard. Open the file instead (File ▸ Open Result).</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>ist größer als die %2 MiB, die „Verbundenen Text kopieren“ in die Zwischenablage legt. Öffnen Sie stattdessen die Datei (Datei ▸ Ergebnis öffnen).</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>holds bytes that are not UTF-8 text; on the clipboard each of them shows as �. The file itself is as it was written.</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>enthält Bytes, die kein UTF-8-Text sind; in der Zwischenablage erscheint jedes davon als �. Die Datei selbst bleibt, wie sie geschrieben wurde.</translation>
    </message>
</context>
<context>
    <name>brindlewick::window::OutputName</name>
    <message>
        <source>The output file name cannot be empty or blank.</source>
        <translation>Der Name der Ausgabedatei darf nicht leer sein oder nur aus Leerzeichen bestehen.</translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: it names a folder, not a file.</source>
        <translation>Der Name der Ausgabedatei „%1“ kann nicht verwendet werden: Er bezeichnet einen Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: a name holds no folder separator (/ or \); the file is written in the results folder.</source>
        <translation>Der Name der Ausgabedatei „%1“ kann nicht verwendet werden: Ein Name enthält kein Ordnertrennzeichen (/ oder \); die Datei wird in den Ergebnisordner geschrieben.</translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: no file name can hold a NUL character.</source>
        <translation>Der Name der Ausgabedatei „%1“ kann nicht verwendet werden: Kein Dateiname kann ein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>Name of the file each run writes in the results folder:</source>
        <translation>Name der Datei, die jeder Durchlauf in den Ergebnisordner schreibt:</translation>
    </message>
    <message>
        <source>Output File Name</source>
        <translation>Name der Ausgabedatei</translation>
    </message>
</context>
<context>
    <name>brindlewick::window::StartJoining</name>
    <message>
        <source>The separator holds an escape that cannot be used:<byte value="xd"/><byte value="xd"/>%1.</source>
        <translation>Das Trennzeichen enthält eine Escape-Sequenz, die nicht verwendet werden kann:<byte value="xd"/><byte value="xd"/>%1.</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>Der Ordner existiert nicht. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Choose another with Options ▸ Output File Name…</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>Wählen Sie einen anderen unter Optionen ▸ Name der Ausgabedatei …</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Done.<byte value="xd"/><byte value="xd"/>%1<byte value="xd"/>
<byte value="xd"/>
was created.</source>
        <translation>Fertig.<byte value="xd"/><byte value="xd"/>%1<byte value="xd"/>
<byte value="xd"/>
wurde erstellt.</translation>
    </message>
    <message>
        <source>Processing: %1</source>
        <translation>In Arbeit: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Joining stopped; %2 was not written.</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>Das Verbinden wurde abgebrochen; %2 wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>Enter number of lines:</source>
        <translation>Anzahl der Zeilen eingeben:</translation>
    </message>
    <message>
        <source>Enter after every x characters:</source>
        <translation>Umbruch nach je x Zeichen eingeben:</translation>
    </message>
    <message>
        <source>Input Number of Lines</source>
        <translation>Anzahl der Zeilen</translation>
    </message>
    <message>
        <source>Input After Every x Characters</source>
        <translation>Umbruch nach je x Zeichen</translation>
    </message>
    <message>
        <source>Stop joining? %1 will not be written.</source>
        <translation>Verbinden abbrechen? %1 wird nicht geschrieben.</translation>
    </message>
</context>
</TS>
