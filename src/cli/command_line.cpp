#include "cli/command_line.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "join/count.h"
#include "join/separator_escapes.h"

namespace brindlewick::cli {

namespace {

using join::JoinMode;

// A mode by its index or by its name.
std::optional<JoinMode> ParseMode(std::string_view text) {
    for (std::size_t i = 0; i < join::kJoinModes.size(); ++i) {
        if (text == std::to_string(i) || text == join::kJoinModes[i].name) {
            return join::kJoinModes[i].mode;
        }
    }
    return std::nullopt;
}

// Walks the arguments, handing out options and their values in the usual
// forms: -m 1, -m1, --mode 1, --mode=1.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    bool atEnd() const { return next_ >= arguments_.size(); }
    const std::string& take() { return arguments_[next_++]; }

    std::optional<std::string> takeValue() {
        if (atEnd()) {
            return std::nullopt;
        }
        return take();
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

struct OptionSpelling {
    std::string name;      // canonical long name, or empty for an operand
    std::string attached;  // value written into the same argument
    bool hasAttached = false;
};

// Splits "--mode=1" or "-m1" into the option's long name and its attached value.
OptionSpelling Spell(const std::string& argument) {
    static constexpr std::array<std::pair<char, std::string_view>, 7> kShort{{
        {'m', "mode"},
        {'s', "separator"},
        {'e', "escapes"},
        {'x', "count"},
        {'o', "output"},
        {'q', "quiet"},
        {'h', "help"},
    }};
    if (argument.rfind("--", 0) == 0) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            return {argument.substr(2), {}, false};
        }
        return {argument.substr(2, equals - 2), argument.substr(equals + 1), true};
    }
    for (const auto& [letter, name] : kShort) {
        if (argument.size() >= 2 && argument[1] == letter) {
            return {std::string(name), argument.substr(2), argument.size() > 2};
        }
    }
    return {argument, {}, false};
}

UsageError Usage(const std::string& message) {
    return {message + "\nTry '" + kProgramName + " --help' for more information."};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    JoinCommand command;
    std::optional<std::string> countText;
    bool escapes = false;
    ArgumentReader reader(arguments);
    bool optionsEnded = false;

    while (!reader.atEnd()) {
        const std::string& argument = reader.take();
        if (optionsEnded || argument == kStandardStream || argument.empty() || argument[0] != '-') {
            command.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionSpelling option = Spell(argument);
        if (option.name == "help" && !option.hasAttached) {
            return ShowHelp{};
        }
        if (option.name == "version" && !option.hasAttached) {
            return ShowVersion{};
        }
        if (!option.hasAttached) {
            bool* const flag = option.name == "quiet"        ? &command.quiet
                               : option.name == "escapes"    ? &escapes
                               : option.name == "drop-bom"   ? &command.settings.dropByteOrderMark
                               : option.name == "skip-empty" ? &command.settings.skipEmptyLines
                                                             : nullptr;
            if (flag != nullptr) {
                *flag = true;
                continue;
            }
        }
        if (option.name != "mode" && option.name != "separator" && option.name != "count" &&
            option.name != "output" && option.name != "files-from" && option.name != "line-break") {
            return Usage("unrecognised option '" + argument + "'");
        }
        // An attached empty value ("--separator=") is a value too.
        std::optional<std::string> text =
            option.hasAttached ? std::optional<std::string>(option.attached) : reader.takeValue();
        if (!text) {
            return Usage("option '" + argument + "' needs a value");
        }
        if (option.name == "mode") {
            const auto mode = ParseMode(*text);
            if (!mode) {
                return Usage("unknown mode '" + *text +
                             "' (use 0 to 3, all-lines, every-x-lines, every-x-chars or "
                             "until-blank-line)");
            }
            command.settings.mode = *mode;
        } else if (option.name == "separator") {
            command.settings.separator = *text;
        } else if (option.name == "count") {
            countText = *text;
        } else if (option.name == "output") {
            if (text->empty()) {
                return Usage("empty output name");
            }
            command.output = *text;
        } else if (option.name == "line-break") {
            if (*text != "crlf" && *text != "lf") {
                return Usage("unknown line break '" + *text + "' (use crlf or lf)");
            }
            command.settings.lfLineBreaks = *text == "lf";
        } else if (text->empty()) {
            return Usage("option '" + argument + "' needs a file name");
        } else {
            command.filesFrom.push_back(*text);
        }
    }

    // After every option, so -e applies wherever the separator stands.
    if (escapes) {
        auto separator = join::ParseSeparatorEscapes(command.settings.separator);
        if (const auto* error = std::get_if<join::EscapeError>(&separator)) {
            return Usage("separator: " + error->message());
        }
        command.settings.separator = std::move(std::get<std::string>(separator));
    }
    if (join::UsesCount(command.settings.mode)) {
        if (!countText) {
            return Usage("this mode needs a count: -x, --count X");
        }
        const auto count = join::ParseCount(*countText);
        if (!count) {
            return Usage("invalid count '" + *countText +
                         "' (a number that rounds to a whole number from -2147483648 to "
                         "2147483647, not 0)");
        }
        command.settings.count = *count;
    }
    if (command.inputs.empty() && command.filesFrom.empty()) {
        return Usage("no input files");
    }
    return command;
}

std::string UsageText() {
    return std::string("Usage: ") + kProgramName + " [OPTIONS] FILE...\n" +
           R"(Joins the lines of the FILEs, one after the other, into one output file.

  -m, --mode MODE        0, 1, 2 or 3, or all-lines, every-x-lines, every-x-chars,
                         until-blank-line (default 0)
  -s, --separator TEXT   appended after every line (mode 2: every character),
                         byte for byte as given unless -e; default empty
  -e, --escapes          read escapes in the separator: \t \n \r \\, \xHH (the
                         byte HH), \u{H...} (a Unicode character, 1 to 6 hex
                         digits, in UTF-8); any other backslash is an error
  -x, --count X          the count for modes 1 and 2, read by the same rules as the
                         window's prompt; required there, ignored otherwise
  -o, --output PATH      the output file (default joined.txt in the current folder);
                         - writes to standard output; it may be one of the inputs
                         too, which then gives its old text
      --files-from LIST  more input paths, one per line, after those on the command
                         line (- reads them from standard input); may be given more
                         than once, the lists are read in order, each path joined
                         as it comes; a NUL byte in a list ends the run unwritten,
                         a leading byte-order mark is ignored
      --line-break EOL   the line break written: crlf (default) or lf
      --drop-bom         a UTF-8 byte-order mark at the start of an input is not
                         copied (nor counted in mode 2)
      --skip-empty       modes 0 and 1: empty lines (nothing but CRs) are passed
                         over, with no separator and not counted; modes 2 and 3
                         ignore it
  -q, --quiet            no progress display
  -h, --help             show this help and exit
      --version          show the version and exit

An input - is standard input. Standard input can be read once only: as one input
or as one list (/dev/stdin counts as standard input too). Each input is joined as
a text of its own: groups of lines or characters restart with every input. The
text after the last LF is a line too: with -s , the text "a\nb\n" joins as
"a,b,," in mode 0 (as "a,b," with --skip-empty). A file is joined as it was when
opened: up to the size it had then, however it grows; one cut short while being
read fails. With -o -, an input that is the file standard output goes into fails
too, as reading it would never end. The output file is replaced only once the
new text is whole and flushed to the disk.

Exit status: 0 on success; 1 when an input could not be read (the others are still
joined) or the output could not be written (an existing output is left as it was);
2 on a usage error (nothing is written; a list found unusable during the run, with
a NUL byte, naming standard input again or unreadable, ends it so).
)";
}

}  // namespace brindlewick::cli
