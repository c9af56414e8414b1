/*
 * Turns the argument list (without the program name) into a join command, or into a request for
 * help or the version, or into a usage error. ArgumentParser reads the words in order and applies
 * each option to the command as it meets it. Options that depend on one another, such as escapes,
 * the mode 2 refusal, the quote's length and the count, are settled in finish() once every word is
 * read, so their order on the line does not matter. The kOptions table drives both the option
 * lookups and the layout of UsageText.
 */
#include "cli/command_line.h"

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
    // An index must be written exactly as std::to_string spells it: "2" picks kJoinModes[2], but
    // "02" or " 2" matches no index and fails unless it is a name.
    for (std::size_t i = 0; i < join::kJoinModes.size(); ++i) {
        if (text == std::to_string(i) || text == join::kJoinModes[i].name) {
            return join::kJoinModes[i].mode;
        }
    }
    return std::nullopt;
}

// A mode as the window names it, in the middle of a sentence.
std::string ModeInWords(JoinMode mode) {
    // The enum value is used as an index into kJoinModes, so the table must list the modes in enum
    // order. The cast to unsigned char keeps tolower defined for bytes above 127.
    std::string words(join::kJoinModes[static_cast<std::size_t>(mode)].caption);
    words.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(words.front())));
    return words;
}

// One UTF-8 character, or one byte that is none, as mode 2 counts characters.
bool IsOneCharacter(std::string_view text) {
    // One character means that the first sequence measured from the start covers the whole text.
    // "a" and a two-byte "é" pass; "ab" fails, since its first sequence is 1 byte out of 2.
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
    FilesFrom0,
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

// Entries are listed in --help order. Both lookups scan the table linearly and return the first
// entry that matches.
constexpr std::array<Option, 21> kOptions{{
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
     "the count for modes 1 and 2, such as 3, 2.5 or 1e2 (rounded\n"
     "half to even); required there, ignored otherwise"},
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
    {OptionId::FilesFrom0, "files0-from", '\0', "LIST",
     "as --files-from, but each path ends with a NUL byte, as\n"
     "find -print0 writes them, so a name may hold any byte:\n"
     "nothing is dropped or skipped, and an empty name (two\n"
     "NULs in a row) ends the run unwritten"},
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

// The name must match exactly: a long option cannot be abbreviated, so "--mod" is unrecognised.
const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The '\0' test keeps a NUL byte inside an argument from matching any of the options that have no
// short name.
const Option* FindShortOption(char name) {
    for (const Option& option : kOptions) {
        if (option.shortName != '\0' && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

// Each usage error ends with a line pointing to --help.
UsageError Usage(const std::string& message) {
    return {message + "\nTry '" + kProgramName + " --help' for more information."};
}

// The options that make each line an item, which mode 2 has not got.
constexpr bool IsItemOption(OptionId id) {
    // --header is not listed here: it writes a line of its own, not an item, so mode 2 accepts it.
    return id == OptionId::Between || id == OptionId::Trim || id == OptionId::Quote ||
           id == OptionId::Prefix || id == OptionId::Suffix || id == OptionId::Unique;
}

// Reads the arguments into a command, in the usual forms: -m 1, -m1,
// --mode 1, --mode=1, and short options bundled as getopt takes them (-qs,
// is -q -s ,): an option that takes a value ends the bundle, the rest of
// the word being its value.
class ArgumentParser {
public:
    // Only a reference to the arguments is kept, so the vector must outlive the parser.
    // ParseCommandLine keeps both inside one expression.
    explicit ArgumentParser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    ParsedCommandLine parse() {
        // Set by the first "--". After that, every word is an input, including a later "--" and
        // words that start with '-'.
        bool optionsEnded = false;
        while (next_ < arguments_.size()) {
            const std::string& argument = arguments_[next_++];
            // A lone "-", an empty word and any word not starting with '-' are inputs. They keep
            // their place among the other inputs whatever options come between them.
            if (optionsEnded || argument == kStandardStream || argument.empty() ||
                argument[0] != '-') {
                command_.inputs.push_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            // Only a leading "--" makes a long option. "-m" and any bundle such as "-qs," go to
            // readShort.
            std::optional<ParsedCommandLine> ended =
                argument.starts_with("--") ? readLong(argument) : readShort(argument);
            // A result here ends parsing at once, so later words are never looked at. "--help
            // --bogus" shows help, while "--bogus --help" is a usage error.
            if (ended) {
                return std::move(*ended);
            }
        }
        return finish();
    }

private:
    // "--mode=1" or "--mode 1".
    std::optional<ParsedCommandLine> readLong(const std::string& argument) {
        // Without '=', equals is npos, and substr(2, npos - 2) takes the rest of the word.
        // "--mode=1" gives equals 6 and the name "mode"; "--quiet" gives "quiet".
        const std::size_t equals = argument.find('=');
        const Option* const option = FindOption(std::string_view(argument).substr(2, equals - 2));
        // A flag takes no value, not even an attached one.
        if (option == nullptr || (option->valueName.empty() && equals != std::string::npos)) {
            return Usage("unrecognised option '" + argument + "'");
        }
        // An attached empty value ("--separator=") is a value too.
        return use(*option, argument,
                   equals == std::string::npos
                       ? std::nullopt
                       : std::optional<std::string>(argument.substr(equals + 1)));
    }

    // "-q", "-m1", "-qs," or "-qs ,".
    std::optional<ParsedCommandLine> readShort(const std::string& argument) {
        // Each character after the leading '-' is one short option, read left to right until a
        // value-taking option claims the rest of the word.
        for (std::size_t i = 1; i < argument.size(); ++i) {
            const std::string spelled{'-', argument[i]};
            const Option* const option = FindShortOption(argument[i]);
            if (option == nullptr) {
                // The whole word is named only for a bundle: "-qz" reports "unrecognised option
                // '-z' in '-qz'", while "-z" reports just "-z".
                return Usage("unrecognised option '" + spelled + "'" +
                             (argument.size() > 2 ? " in '" + argument + "'" : std::string()));
            }
            // A value-taking option ends the bundle. "-m1" gives "1" and "-qs," gives s the value
            // ",". When the option is the last character, nullopt makes use() take the next word.
            if (!option->valueName.empty()) {
                return use(*option, spelled,
                           i + 1 < argument.size()
                               ? std::optional<std::string>(argument.substr(i + 1))
                               : std::nullopt);
            }
            // A flag inside a bundle can still end the reading: "-qh" shows help.
            if (std::optional<ParsedCommandLine> ended = use(*option, spelled, std::nullopt)) {
                return ended;
            }
        }
        return std::nullopt;
    }

    // Applies one option; what ends the reading (help, version, a usage
    // error), if it does. `spelled` is how the option was written, to name it.
    std::optional<ParsedCommandLine> use(const Option& option, const std::string& spelled,
                                         std::optional<std::string> attached) {
        // These flags only set a field, so they return before any item-option bookkeeping.
        switch (option.id) {
            case OptionId::Help:
                return ShowHelp{};
            case OptionId::Version:
                return ShowVersion{};
            case OptionId::Quiet:
                command_.quiet = true;
                return std::nullopt;
            case OptionId::Escapes:
                escapes_ = true;
                return std::nullopt;
            case OptionId::DropBom:
                command_.settings.dropByteOrderMark = true;
                return std::nullopt;
            case OptionId::SkipEmpty:
                command_.settings.skipEmptyLines = true;
                return std::nullopt;
            case OptionId::ConvertUtf16:
                command_.settings.convertUtf16 = true;
                return std::nullopt;
            default:
                break;
        }
        // The first item option is remembered by its long name, because the mode may be given
        // later. finish() needs it to refuse mode 2.
        if (IsItemOption(option.id) && !itemOption_) {
            itemOption_ = "--" + std::string(option.name);
        }
        switch (option.id) {
            case OptionId::Between:
                command_.settings.separatorBetween = true;
                return std::nullopt;
            case OptionId::Trim:
                command_.settings.trim = true;
                return std::nullopt;
            case OptionId::Unique:
                command_.settings.unique = true;
                return std::nullopt;
            default:
                break;
        }
        // The next word is taken as the value even if it starts with '-': "-s -x" makes the
        // separator "-x", and -x is not read as an option.
        if (!attached) {
            if (next_ == arguments_.size()) {
                return Usage("option '" + spelled + "' needs a value");
            }
            attached = arguments_[next_++];
        }
        if (std::optional<UsageError> error = takeValue(option.id, *attached, spelled)) {
            return *error;
        }
        return std::nullopt;
    }

    // The value of an option that takes one, into the command; a usage error
    // when the value is not one the option takes.
    std::optional<UsageError> takeValue(OptionId id, const std::string& text,
                                        const std::string& spelled) {
        // Each assignment replaces any earlier one, so the last of a repeated option wins (for
        // example "-m 1 -m 3" gives mode 3). The lists are the exception: they accumulate.
        switch (id) {
            case OptionId::Quote:
                // Only an empty quote is refused here. The one-character rule waits for finish(),
                // because -e may still shrink "\t" to a single tab.
                if (text.empty()) {
                    return Usage("option '" + spelled + "' needs a character");
                }
                command_.settings.quote = text;
                break;
            case OptionId::Prefix:
                command_.settings.prefix = text;
                break;
            case OptionId::Suffix:
                command_.settings.suffix = text;
                break;
            case OptionId::Header:
                command_.settings.header = text;
                break;
            case OptionId::Mode: {
                const auto mode = ParseMode(text);
                if (!mode) {
                    return Usage("unknown mode '" + text +
                                 "' (use 0 to 3, all-lines, every-x-lines, every-x-chars or "
                                 "until-blank-line)");
                }
                command_.settings.mode = *mode;
                break;
            }
            case OptionId::Separator:
                command_.settings.separator = text;
                break;
            // The count is kept as text and parsed in finish(), once the mode is known. A bad
            // count is therefore no error for a mode that ignores it.
            case OptionId::Count:
                countText_ = text;
                break;
            case OptionId::Output:
                // "-" is accepted here. The help text says it means standard output.
                if (text.empty()) {
                    return Usage("empty output name");
                }
                command_.output = text;
                break;
            case OptionId::LineBreak:
                if (text != "crlf" && text != "lf") {
                    return Usage("unknown line break '" + text + "' (use crlf or lf)");
                }
                command_.settings.lfLineBreaks = text == "lf";
                break;
            // Each list is appended in the order given, so the lists are later read in that order.
            // The same list may be named twice.
            default:  // FilesFrom, FilesFrom0
                if (text.empty()) {
                    return Usage("option '" + spelled + "' needs a file name");
                }
                command_.filesFrom.push_back({text, id == OptionId::FilesFrom0});
                break;
        }
        return std::nullopt;
    }

    // What depends on more than one option, once all are read.
    ParsedCommandLine finish() {
        // After every option, so -e applies wherever the texts stand.
        if (escapes_) {
            join::JoinSettings& settings = command_.settings;
            // When no header was given, its escapes are read into this throwaway string, so the
            // loop treats all five texts alike and the header stays unset.
            std::string noHeader;
            // The first part of each pair labels the error message. The texts are read in this
            // order, and the first bad escape ends the run.
            const std::pair<std::string_view, std::string*> texts[] = {
                {"separator", &settings.separator},
                {"--quote", &settings.quote},
                {"--prefix", &settings.prefix},
                {"--suffix", &settings.suffix},
                {"--header", settings.header ? &*settings.header : &noHeader}};
            for (const auto& [name, text] : texts) {
                auto read = join::ParseSeparatorEscapes(*text);
                // ParseSeparatorEscapes returns either the decoded text or an EscapeError, which
                // becomes the usage error.
                if (const auto* error = std::get_if<join::EscapeError>(&read)) {
                    return Usage(std::string(name) + ": " + error->message());
                }
                *text = std::move(std::get<std::string>(read));
            }
        }
        // Checked after all options are read, so "--trim -m 2" and "-m 2 --trim" are both refused,
        // naming --trim.
        if (itemOption_ && command_.settings.mode == JoinMode::AfterEveryXCharacters) {
            return Usage("option '" + *itemOption_ + "' does not apply to mode 2 (" +
                         ModeInWords(JoinMode::AfterEveryXCharacters) +
                         "), as it has no lines; use it with modes 0, 1 and 3");
        }
        // This check runs after escapes are read. With -e, --quote '\t' is one tab and passes,
        // while --quote ab fails whichever way.
        if (const std::string& quote = command_.settings.quote;
            !quote.empty() && !IsOneCharacter(quote)) {
            return Usage("option '--quote' takes one character, not '" + quote + "'");
        }
        // A count is required and parsed only for modes that use one. For the other modes any -x
        // is left unread.
        if (join::UsesCount(command_.settings.mode)) {
            if (!countText_) {
                return Usage("this mode needs a count: -x, --count X");
            }
            // ParseCount returns nothing for text it rejects. The message lists the rules: a whole
            // number after rounding, within the int32 range, and not 0.
            const auto count = join::ParseCount(*countText_);
            if (!count) {
                return Usage("invalid count '" + *countText_ +
                             "' (a number that rounds to a whole number from -2147483648 to "
                             "2147483647, not 0)");
            }
            command_.settings.count = *count;
        }
        // This only checks that something was named. A list that turns out to hold no paths is
        // caught while the inputs are read.
        if (command_.inputs.empty() && command_.filesFrom.empty()) {
            return Usage("no input files");
        }
        return std::move(command_);
    }

    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    JoinCommand command_;
    std::optional<std::string> countText_;
    bool escapes_ = false;
    std::optional<std::string> itemOption_;  // the first one given, for a refusal
};

}  // namespace

// A fresh parser is built for each call, so no state carries over between calls.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return ArgumentParser(arguments).parse();
}

std::string UsageText() {
    std::string text = std::string("Usage: ") + kProgramName + " [OPTIONS] FILE...\n" +
                       "Joins the lines of the FILEs, one after the other, into one output "
                       "file.\n\n";
    for (const Option& option : kOptions) {
        // Options without a short name get six spaces, the width of "  -m, ", so that all long
        // names line up.
        std::string spelled = option.shortName != '\0'
                                  ? std::string("  -") + option.shortName + ", "
                                  : std::string("      ");
        spelled += "--";
        spelled += option.name;
        if (!option.valueName.empty()) {
            spelled += ' ';
            spelled += option.valueName;
        }
        // A head too long for the column has its text start on the next line.
        if (spelled.size() + 2 > kHelpColumn) {
            spelled += '\n';
            spelled.append(kHelpColumn, ' ');
        } else {
            spelled.resize(kHelpColumn, ' ');
        }
        text += spelled;
        // After each line break in the help, the next line is indented to the column.
        for (const char character : option.help) {
            text += character;
            if (character == '\n') {
                text.append(kHelpColumn, ' ');
            }
        }
        text += '\n';
    }
    return text + "\n" +
           R"(Short options may be given together: -qs, is -q -s , and -x3 is -x 3. After --,
every argument is a FILE, even one that starts with -.

An input - is standard input. Standard input can be read once only: as one input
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
