#pragma once
// The four patterns of the name analysis: their defining texts, compiled forms, and the plain scans the
// splitter runs (equivalent to the compiled forms, without converting every name to UTF-8).

#include "names/Pcre2Pattern.h"

#include <string_view>
#include <vector>

namespace tallivor {

enum class NamePattern { InitialAtStart, InitialAtEnd, InitialInside, ParticleWord };

// Returns the defining text of a pattern.
std::string_view NamePatternSource(NamePattern pattern);

// Compiles the four patterns once; throws std::runtime_error if one does not compile.
void CompileNamePatterns();

// Returns a compiled pattern (compiling all of them on first use).
const Pcre2Pattern& CompiledNamePattern(NamePattern pattern);

// Returns whether a code point is a letter (\p{L}).
bool IsNameLetter(char32_t c);

// Returns whether a code point is horizontal white space (\h).
bool IsHorizontalSpace(char32_t c);

// InitialAtStart: returns the units of the leading letter when the text starts with a letter and \h, else 0.
std::size_t MatchInitialAtStart(std::u16string_view text);

// InitialAtEnd: whether the text ends with \h and a letter (optionally followed by one final line feed).
bool MatchInitialAtEnd(std::u16string_view text);

// InitialInside: all non-overlapping matches of \h, a letter, \h, left to right.
std::vector<UnitSpan> MatchInitialInside(std::u16string_view text);

// ParticleWord: whether the lower-cased word is one of the name particles.
bool IsParticleWord(std::u16string_view word);

} // namespace tallivor
