#pragma once

// The texture entries of a package definition file (.int) as the game reads
// them: the [Public] section only (any letter case), its first 32767
// characters, each Object line parsed key by key.

#include "gamecheck/GameCheck.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// The characters of the [Public] section the game keeps; the rest is lost.
inline constexpr std::size_t IntPublicBufferSize = 32767;

struct IntTextureEntry {
    std::string Name;        // "Package.Texture" as written
    std::string Package;     // up to the first "."
    std::string Texture;     // after the last "."
    std::string Description; // empty when there is none
    std::string File;        // the .int file's name
    int Line = 0;            // 1-based line in that file
};

struct IntFileEntries {
    std::vector<IntTextureEntry> Textures;
    // Entries cut or lost at the buffer's end, a byte order mark, no [Public],
    // unquoted Descriptions the game cuts at a blank.
    std::vector<GameCheckMessage> Messages;
};

// The value of key ("Name=") in an Object line's value the way the game
// finds it: the first occurrence in any letter case; a value in double
// quotes runs to the next double quote, any other ends at a blank, tab,
// comma or the end. False when the key is not there.
bool FindIntKey(std::string_view text, std::string_view key, std::string& value);

// The texture entries of a definition file's text (bytes as stored: a UTF-8
// byte order mark is skipped, UTF-16 text is read as such). fileName names
// the file in messages.
IntFileEntries ParseIntText(std::string_view text, const std::string& fileName);

// ParseIntText of a file; throws PelliscaError when it cannot be read.
IntFileEntries ReadIntFile(const std::filesystem::path& file);

} // namespace pellisca
