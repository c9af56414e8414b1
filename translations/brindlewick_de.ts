<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>brindlewick::filelist::AddAllFilesInFolder</name>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::AddFiles</name>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*) (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;ve selected too many files to add.<byte value="xd"/><byte value="xd"/>Please try adding via the &quot;Add All&quot; button.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::FileListView</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::ListFile</name>
    <message>
        <source>It is empty, and a list skips empty lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It holds a line break, and a list holds one path a line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It ends with a carriage return, which a list drops at the end of a line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 listed file no longer exists and was left out:<byte value="xd"/><byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 listed files no longer exist and were left out, the first of them:<byte value="xd"/><byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists of files (*.txt);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list was not saved to %1<byte value="xd"/><byte value="xd"/>This entry cannot be written in it:<byte value="xd"/><byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list %1 was not read: line %2 holds a NUL byte, which no path can.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::filelist::SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::ApplicationError</name>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
%2at line %3<byte value="xd"/><byte value="xd"/>Please email screenshot of this message to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop folder could not be determined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scramble key is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text holds a character outside the 8-bit code page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::EscapeError</name>
    <message>
        <source>a backslash at the end; \\ writes one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>\x takes exactly two hex digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>\u takes 1 to 6 hex digits in braces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a Unicode scalar value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use \t, \n, \r, \\, \xHH or \u{H...}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid escape &quot;%1&quot; at position %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::JoinMode</name>
    <message>
        <source>Join all lines into one long line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join every x number of lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join after every x characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join until every blank line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::JoinOptions</name>
    <message>
        <source>Interpret escapes in the separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write LF line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop byte-order marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip empty lines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::Setting</name>
    <message>
        <source>the separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the results folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last folder scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last results folder picked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record of the sample files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option to interpret escapes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option to write LF line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option to drop byte-order marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option to skip empty lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the preview window&apos;s place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the preview&apos;s choice to show separators and line ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the setting &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::platform::SettingsStore</name>
    <message>
        <source>%1 could not be saved to %2: the file or its folder cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::preview::PreviewView</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::preview::PreviewWindow</name>
    <message>
        <source>Joined text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The option could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a valid count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show separators and line ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count: &quot;%1&quot; is not a valid count.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 in. Output: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown: its first %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 in. Output: counting… %3%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A setting could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::window::Form1</name>
    <message>
        <source>Files to join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joined in this order. Delete removes the selected file; Alt+Up and Alt+Down move it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the lines of the files are joined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose results folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate each line with this character(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All Files In Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Joining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Sample/Example Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Results To This Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To This Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hand cursor %1 could not be loaded: it is not a cursor picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2<byte value="xd"/>Joins the lines of plain-text files.<byte value="xd"/><byte value="xd"/>Licence: the terms that came with this copy of the program.<byte value="xd"/><byte value="xd"/>%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All Files In Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open List…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save List…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Joining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Result in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Containing Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Joined Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File Name…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Brindlewick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::window::LastResult</name>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>is not a file but a FIFO or a device, which holds no text to copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>is larger than the %2 MiB that Copy Joined Text puts on the clipboard. Open the file instead (File ▸ Open Result).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>holds bytes that are not UTF-8 text; on the clipboard each of them shows as �. The file itself is as it was written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::window::OutputName</name>
    <message>
        <source>The output file name cannot be empty or blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: it names a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: a name holds no folder separator (/ or \); the file is written in the results folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file name &quot;%1&quot; cannot be used: no file name can hold a NUL character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the file each run writes in the results folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brindlewick::window::StartJoining</name>
    <message>
        <source>The separator holds an escape that cannot be used:<byte value="xd"/><byte value="xd"/>%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Choose another with Options ▸ Output File Name…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.<byte value="xd"/><byte value="xd"/>%1<byte value="xd"/>
<byte value="xd"/>
was created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Joining stopped; %2 was not written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter number of lines:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter after every x characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Number of Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input After Every x Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop joining? %1 will not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
