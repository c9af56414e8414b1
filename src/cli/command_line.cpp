#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "join/count.h"
#include "join/separator_escapes.h"
#include "join/utf8.h"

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

// A mode as the window names it, in the middle of a sentence.
std::string ModeInWords(JoinMode mode) {
    std::string words(join::kJoinModes[static_cast<std::size_t>(mode)].caption);
    words.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(words.front())));
    return words;
}

// One UTF-8 character, or one byte that is none, as mode 2 counts characters.
bool IsOneCharacter(std::string_view text) {
    return !text.empty() &&
           join::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()),
                                    text.size(), true) == text.size();
}

// Every option: how it is spelled, whether it takes a value, and its help.
enum class OptionId {
    Mode,
    Separator,
    Escapes,
    Count,
    Output,
    FilesFrom,
    LineBreak,
    DropBom,
    SkipEmpty,
    ConvertUtf16,
    Between,
    Trim,
    Quote,
    Prefix,
    Suffix,
    Unique,
    Header,
    Quiet,
    Help,
    Version,
};

struct Option {
    OptionId id;
    std::string_view name;       // the long name, after "--"
    char shortName;              // after "-", or '\0' for none
    std::string_view valueName;  // what --help calls its value; empty for a flag
    std::string_view help;       // lines after the first start on its column
};

constexpr std::array<Option, 20> kOptions{{
    {OptionId::Mode, "mode", 'm', "MODE",
     "0, 1, 2 or 3, or all-lines, every-x-lines, every-x-chars,\n"
     "until-blank-line (default 0)"},
    {OptionId::Separator, "separator", 's', "TEXT",
     "appended after every line (mode 2: every character),\n"
     "byte for byte as given unless -e; default empty"},
    {OptionId::Escapes, "escapes", 'e', "",
     "read escapes in the separator, --quote, --prefix, --suffix\n"
     "and --header: \\t \\n \\r \\\\, \\xHH (the byte HH), \\u{H...}\n"
     "(a Unicode character, 1 to 6 hex digits, in UTF-8); any\n"
     "other backslash is an error"},
    {OptionId::Count, "count", 'x', "X",
     "the count for modes 1 and 2, read by the same rules as the\n"
     "window's prompt; required there, ignored otherwise"},
    {OptionId::Output, "output", 'o', "PATH",
     "the output file (default joined.txt in the current folder);\n"
     "- writes to standard output; it may be one of the inputs\n"
     "too, which then gives its old text"},
    {OptionId::FilesFrom, "files-from", '\0', "LIST",
     "more input paths, one per line, after those on the command\n"
     "line (- reads them from standard input); may be given more\n"
     "than once, the lists are read in order, each path joined\n"
     "as it comes; a NUL byte in a list ends the run unwritten,\n"
     "a leading byte-order mark is ignored"},
    {OptionId::LineBreak, "line-break", '\0', "EOL",
     "the line break written: crlf (default) or lf"},
    {OptionId::DropBom, "drop-bom", '\0', "",
     "a UTF-8 byte-order mark at the start of an input is not\n"
     "copied (nor counted in mode 2)"},
    {OptionId::SkipEmpty, "skip-empty", '\0', "",
     "modes 0 and 1: empty lines (nothing but CRs) are passed\n"
     "over, with no separator and not counted; modes 2 and 3\n"
     "ignore it"},
    {OptionId::ConvertUtf16, "convert-utf16", '\0', "",
     "an input that starts with a UTF-16 byte-order mark (LE or\n"
     "BE) is decoded and joined as UTF-8, the mark left out; a\n"
     "lone surrogate or a last odd byte becomes U+FFFD. Without\n"
     "it such an input is joined as bytes, with a warning"},
    {OptionId::Between, "between", '\0', "",
     "the separator goes only between two items on the same\n"
     "output line, never after the last; a text that ends with a\n"
     "line break has no empty item after it"},
    {OptionId::Trim, "trim", '\0', "",
     "spaces and tabs are taken off both ends of each line first;\n"
     "in mode 3 a line of blanks then counts as blank"},
    {OptionId::Quote, "quote", '\0', "C",
     "each item is wrapped in the character C, each C inside it\n"
     "doubled: with --quote \"'\", O'Brien is written 'O''Brien'"},
    {OptionId::Prefix, "prefix", '\0', "TEXT", "written before each item, outside the quotes"},
    {OptionId::Suffix, "suffix", '\0', "TEXT", "written after each item, outside the quotes"},
    {OptionId::Unique, "unique", '\0', "",
     "an item equal to an earlier one of the run (after --trim)\n"
     "is dropped with its separator; memory grows with the\n"
     "number of distinct items, as each is kept to compare"},
    {OptionId::Header, "header", '\0', "TEMPLATE",
     "before each input, a line of its own: TEMPLATE with {name}\n"
     "(the input's file name) and {path} (its path as given)\n"
     "replaced; standard input is named -; other braces stay as\n"
     "they are; no item, so no quotes, prefix or separator"},
    {OptionId::Quiet, "quiet", 'q', "", "no progress display"},
    {OptionId::Help, "help", 'h', "", "show this help and exit"},
    {OptionId::Version, "version", '\0', "", "show the version and exit"},
}};

// The column where --help starts each option's text.
constexpr std::size_t kHelpColumn = 25;

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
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
    std::string name;      // canonical long name, or the argument itself when unknown
    std::string attached;  // value written into the same argument
    bool hasAttached = false;
};

// Splits "--mode=1" or "-m1" into the option's long name and its attached value.
OptionSpelling Spell(const std::string& argument) {
    if (argument.rfind("--", 0) == 0) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            return {argument.substr(2), {}, false};
        }
        return {argument.substr(2, equals - 2), argument.substr(equals + 1), true};
    }
    for (const Option& option : kOptions) {
        if (option.shortName != '\0' && argument.size() >= 2 && argument[1] == option.shortName) {
            return {std::string(option.name), argument.substr(2), argument.size() > 2};
        }
    }
    return {argument, {}, false};
}

UsageError Usage(const std::string& message) {
    return {message + "\nTry '" + kProgramName + " --help' for more information."};
}

// The options that make each line an item, which mode 2 has not got.
constexpr bool IsItemOption(OptionId id) {
    return id == OptionId::Between || id == OptionId::Trim || id == OptionId::Quote ||
           id == OptionId::Prefix || id == OptionId::Suffix || id == OptionId::Unique;
}

// The value of an option that takes one, into the command; a usage error when
// the value is not one the option takes.
std::optional<UsageError> TakeValue(OptionId id, const std::string& text,
                                    const std::string& argument, JoinCommand& command,
                                    std::optional<std::string>& countText) {
    switch (id) {
        case OptionId::Quote:
            if (text.empty()) {
                return Usage("option '" + argument + "' needs a character");
            }
            command.settings.quote = text;
            break;
        case OptionId::Prefix:
            command.settings.prefix = text;
            break;
        case OptionId::Suffix:
            command.settings.suffix = text;
            break;
        case OptionId::Header:
            command.settings.header = text;
            break;
        case OptionId::Mode: {
            const auto mode = ParseMode(text);
            if (!mode) {
                return Usage("unknown mode '" + text +
                             "' (use 0 to 3, all-lines, every-x-lines, every-x-chars or "
                             "until-blank-line)");
            }
            command.settings.mode = *mode;
            break;
        }
        case OptionId::Separator:
            command.settings.separator = text;
            break;
        case OptionId::Count:
            countText = text;
            break;
        case OptionId::Output:
            if (text.empty()) {
                return Usage("empty output name");
            }
            command.output = text;
            break;
        case OptionId::LineBreak:
            if (text != "crlf" && text != "lf") {
                return Usage("unknown line break '" + text + "' (use crlf or lf)");
            }
            command.settings.lfLineBreaks = text == "lf";
            break;
        default:  // FilesFrom
            if (text.empty()) {
                return Usage("option '" + argument + "' needs a file name");
            }
            command.filesFrom.push_back(text);
            break;
    }
    return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    JoinCommand command;
    std::optional<std::string> countText;
    bool escapes = false;
    std::optional<std::string> itemOption;  // the first one given, for a refusal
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
        const OptionSpelling spelling = Spell(argument);
        const Option* const option = FindOption(spelling.name);
        // A flag takes no value, not even an attached one.
        if (option == nullptr || (option->valueName.empty() && spelling.hasAttached)) {
            return Usage("unrecognised option '" + argument + "'");
        }
        switch (option->id) {
            case OptionId::Help:
                return ShowHelp{};
            case OptionId::Version:
                return ShowVersion{};
            case OptionId::Quiet:
                command.quiet = true;
                continue;
            case OptionId::Escapes:
                escapes = true;
                continue;
            case OptionId::DropBom:
                command.settings.dropByteOrderMark = true;
                continue;
            case OptionId::SkipEmpty:
                command.settings.skipEmptyLines = true;
                continue;
            case OptionId::ConvertUtf16:
                command.settings.convertUtf16 = true;
                continue;
            default:
                break;
        }
        if (IsItemOption(option->id) && !itemOption) {
            itemOption = "--" + std::string(option->name);
        }
        switch (option->id) {
            case OptionId::Between:
                command.settings.separatorBetween = true;
                continue;
            case OptionId::Trim:
                command.settings.trim = true;
                continue;
            case OptionId::Unique:
                command.settings.unique = true;
                continue;
            default:
                break;
        }
        // An attached empty value ("--separator=") is a value too.
        std::optional<std::string> text = spelling.hasAttached
                                              ? std::optional<std::string>(spelling.attached)
                                              : reader.takeValue();
        if (!text) {
            return Usage("option '" + argument + "' needs a value");
        }
        if (auto error = TakeValue(option->id, *text, argument, command, countText)) {
            return *error;
        }
    }

    // After every option, so -e applies wherever the texts stand.
    if (escapes) {
        join::JoinSettings& settings = command.settings;
        std::string noHeader;
        const std::pair<std::string_view, std::string*> texts[] = {
            {"separator", &settings.separator},
            {"--quote", &settings.quote},
            {"--prefix", &settings.prefix},
            {"--suffix", &settings.suffix},
            {"--header", settings.header ? &*settings.header : &noHeader}};
        for (const auto& [name, text] : texts) {
            auto read = join::ParseSeparatorEscapes(*text);
            if (const auto* error = std::get_if<join::EscapeError>(&read)) {
                return Usage(std::string(name) + ": " + error->message());
            }
            *text = std::move(std::get<std::string>(read));
        }
    }
    if (itemOption && command.settings.mode == JoinMode::AfterEveryXCharacters) {
        return Usage("option '" + *itemOption + "' does not apply to mode 2 (" +
                     ModeInWords(JoinMode::AfterEveryXCharacters) +
                     "), as it has no lines; use it with modes 0, 1 and 3");
    }
    if (const std::string& quote = command.settings.quote;
        !quote.empty() && !IsOneCharacter(quote)) {
        return Usage("option '--quote' takes one character, not '" + quote + "'");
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
    std::string text = std::string("Usage: ") + kProgramName + " [OPTIONS] FILE...\n" +
                       "Joins the lines of the FILEs, one after the other, into one output "
                       "file.\n\n";
    for (const Option& option : kOptions) {
        std::string spelled = option.shortName != '\0'
                                  ? std::string("  -") + option.shortName + ", "
                                  : std::string("      ");
        spelled += "--";
        spelled += option.name;
        if (!option.valueName.empty()) {
            spelled += ' ';
            spelled += option.valueName;
        }
        spelled.resize(std::max(kHelpColumn, spelled.size() + 2), ' ');
        text += spelled;
        for (const char character : option.help) {
            text += character;
            if (character == '\n') {
                text.append(kHelpColumn, ' ');
            }
        }
        text += '\n';
    }
    return text + "\n" +
           R"(An input - is standard input. Standard input can be read once only: as one input
or as one list (/dev/stdin counts as standard input too). Each input is joined as
a text of its own: groups of lines or characters restart with every input. The
text after the last LF is a line too: with -s , the text "a\nb\n" joins as
"a,b,," in mode 0 (as "a,b," with --skip-empty). A file is joined as it was when
opened: up to the size it had then, however it grows; one cut short while being
read fails. With -o -, an input that is the file standard output goes into fails
too, as reading it would never end. The output file is replaced only once the
new text is whole and flushed to the disk.

The item options, --between, --trim, --quote, --prefix, --suffix and --unique,
make each line an item: a line left after --skip-empty and --unique; in mode 3
the empty line that ends a group is none, it only ends the output line. They
apply to modes 0, 1 and 3; mode 2, which has no lines, refuses them.
With --between the items of the next input go on the same output line as those
before (mode 1: an unfinished group's; mode 3: a group without its empty line
yet), after a separator. With item options on, each line is held whole in
memory while it is joined.

Exit status: 0 on success; 1 when an input could not be read (the others are still
joined) or the output could not be written (an existing output is left as it was);
2 on a usage error (nothing is written; a list found unusable during the run, with
a NUL byte, naming standard input again or unreadable, ends it so).
)";
}

}  // namespace brindlewick::cli
