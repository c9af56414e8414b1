#pragma once

namespace brindlewick::join {

// The value of one hexadecimal digit, either case; -1 for any other character.
constexpr int HexDigitValue(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

}  // namespace brindlewick::join
