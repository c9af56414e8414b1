#pragma once

namespace brindlewick::files {

// Makes sure descriptors 0, 1 and 2 are open before anything else opens a
// file: a program started with one of them closed would otherwise hand that
// number to the next file it opens, and its messages would go into an output,
// or an input named /dev/stdin would read the program's own output. A closed
// one gets /dev/null, opened the other way round (standard input for writing,
// standard output and error for reading), so that using it fails as it would
// have, instead of passing for success. Call it first thing in main().
// Nothing to do on Windows: its C runtime keeps descriptors 0 to 2 for the
// standard handles, open or not, and never gives them to another file.
void OpenMissingStandardDescriptors();

}  // namespace brindlewick::files
