"""Latin spellings of first names written with letters the lookup cannot keep.

The lookup keeps only the ASCII base letters of a name: "Jürgen" and "Juergen" have different keys, and a
name in Cyrillic or Greek letters has no key at all. Real lists hold the spellings below, so the table
carries them too, each with the gender of the name it was made from.
"""

import unicodedata

# Letters without a decomposition, or with a customary two-letter spelling. Each column is one way of
# writing them in ASCII; the name as it stands (the umlaut reduced to its base letter, the others
# dropped) is always kept as well.
LATIN_SPELLINGS = {
    #       digraph   plain
    "ä": ("ae", "a"), "ö": ("oe", "o"), "ü": ("ue", "u"),
    "Ä": ("Ae", "A"), "Ö": ("Oe", "O"), "Ü": ("Ue", "U"),
    "ß": ("ss", "ss"),
    "ø": ("oe", "o"), "Ø": ("Oe", "O"),
    "æ": ("ae", "ae"), "Æ": ("Ae", "Ae"),
    "å": ("aa", "a"), "Å": ("Aa", "A"),
    "œ": ("oe", "oe"), "Œ": ("Oe", "Oe"),
    "ł": ("l", "l"), "Ł": ("L", "L"),
    "đ": ("dj", "d"), "Đ": ("Dj", "D"),
    "ð": ("d", "d"), "Ð": ("D", "D"),
    "þ": ("th", "th"), "Þ": ("Th", "Th"),
    "ı": ("i", "i"),
    "ə": ("e", "a"), "Ə": ("E", "A"),
}


def latin_spellings(name):
    """The ASCII-friendly spellings of a Latin name with special letters (empty for plain names)."""
    if not any(letter in LATIN_SPELLINGS for letter in name):
        return []
    spellings = []
    for column in (0, 1):
        spelling = "".join(LATIN_SPELLINGS[c][column] if c in LATIN_SPELLINGS else c for c in name)
        if spelling not in spellings:
            spellings.append(spelling)
    return spellings


# Cyrillic letters written alike in all systems below.
_CYRILLIC_COMMON = {
    "а": "a", "б": "b", "г": "g", "д": "d", "з": "z", "и": "i", "к": "k", "л": "l", "м": "m", "н": "n",
    "о": "o", "п": "p", "р": "r", "с": "s", "т": "t", "у": "u", "ф": "f", "ъ": "", "ь": "", "э": "e",
    "ы": "y", "і": "i", "ґ": "g", "ў": "u", "ј": "j", "љ": "lj", "њ": "nj", "ѓ": "gj", "ќ": "kj",
    "ѕ": "dz", "е": "e",
}

# One table a system: letters, the forms at the start of the name, and endings replaced as a whole.
# English (as in passports and the press), its short form with "i" (Sergei, Dmitri), German (Sergej,
# Dmitrij, Alexandr), Ukrainian (Oleksandr, Serhii), Bulgarian (Hristo) and Serbian/Macedonian Latin.
CYRILLIC_SYSTEMS = {
    "english": ({"в": "v", "ё": "yo", "ж": "zh", "й": "y", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh",
                 "щ": "shch", "ю": "yu", "я": "ya", "є": "ye", "ї": "yi", "ђ": "dj", "ћ": "c", "џ": "dzh"},
                {"е": "ye"}, {"ий": "iy", "ый": "y", "ій": "iy"}),
    "short": ({"в": "v", "ё": "yo", "ж": "zh", "й": "i", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh",
               "щ": "shch", "ю": "yu", "я": "ya", "є": "ye", "ї": "yi", "ђ": "dj", "ћ": "c", "џ": "dzh"},
              {"е": "ye", "й": "y"}, {"ий": "i", "ый": "y", "ій": "i", "ия": "ia", "ья": "ia"}),
    "german": ({"в": "w", "ё": "jo", "ж": "sch", "з": "s", "й": "j", "х": "ch", "ц": "z", "ч": "tsch",
                "ш": "sch", "щ": "schtsch", "ю": "ju", "я": "ja", "є": "je", "ї": "ji", "ђ": "dj",
                "ћ": "tsch", "џ": "dsch", "кс": "x"},
               {"е": "je"}, {"ий": "ij", "ый": "y", "ій": "ij"}),
    "ukrainian": ({"в": "v", "г": "h", "и": "y", "ж": "zh", "й": "i", "х": "kh", "ц": "ts", "ч": "ch",
                   "ш": "sh", "щ": "shch", "ю": "iu", "я": "ia", "є": "ie", "ї": "i"},
                  {"й": "y", "ю": "yu", "я": "ya", "є": "ye", "ї": "yi"}, {}),
    "bulgarian": ({"в": "v", "ж": "zh", "й": "y", "х": "h", "ц": "ts", "ч": "ch", "ш": "sh", "щ": "sht",
                   "ъ": "a", "ю": "yu", "я": "ya"}, {}, {}),
    "serbian": ({"в": "v", "ж": "z", "х": "h", "ц": "c", "ч": "c", "ш": "s", "ђ": "dj", "ћ": "c",
                 "џ": "dz", "й": "j"}, {}, {}),
}

# Which systems serve the names of which locales; every other Cyrillic locale gets the Russian ones.
_RUSSIAN_SYSTEMS = ("english", "short", "german")
CYRILLIC_SYSTEMS_BY_LANGUAGE = {
    "uk": ("ukrainian", "english", "short", "german"), "ua": ("ukrainian", "english", "short", "german"),
    "bg": ("bulgarian", "english"), "sr": ("serbian",), "mk": ("serbian", "english"), "me": ("serbian",),
}


def _transliterate(word, letters, start, endings):
    out = []
    i = 0
    for ending, replacement in endings.items():
        if word.endswith(ending) and len(word) > len(ending):
            tail, word = replacement, word[: -len(ending)]
            break
    else:
        tail = ""
    while i < len(word):
        pair = word[i:i + 2]
        if pair in letters:
            out.append(letters[pair])
            i += 2
            continue
        c = word[i]
        if i == 0 and c in start:
            out.append(start[c])
        elif c in letters:
            out.append(letters[c])
        elif c in _CYRILLIC_COMMON:
            out.append(_CYRILLIC_COMMON[c])
        else:
            return None
        i += 1
    text = "".join(out) + tail
    return text[:1].upper() + text[1:] if text else None


def is_cyrillic(name):
    return any("CYRILLIC" in unicodedata.name(c, "") for c in name)


def cyrillic_spellings(name, locale):
    """Latin spellings of a Cyrillic name in the systems customary for its language."""
    systems = CYRILLIC_SYSTEMS_BY_LANGUAGE.get(locale.split("_")[0].lower(), _RUSSIAN_SYSTEMS)
    word = name.lower()
    spellings = []
    for system in systems:
        spelling = _transliterate(word, *CYRILLIC_SYSTEMS[system])
        if spelling and spelling not in spellings:
            spellings.append(spelling)
    return spellings


_GREEK_PAIRS = {"ου": "ou", "αυ": "av", "ευ": "ev", "γγ": "ng", "γκ": "gk", "μπ": "b", "ντ": "nt"}
_GREEK = {"α": "a", "β": "v", "γ": "g", "δ": "d", "ε": "e", "ζ": "z", "η": "i", "θ": "th", "ι": "i",
          "κ": "k", "λ": "l", "μ": "m", "ν": "n", "ξ": "x", "ο": "o", "π": "p", "ρ": "r", "σ": "s",
          "ς": "s", "τ": "t", "υ": "y", "φ": "f", "χ": "ch", "ψ": "ps", "ω": "o"}


def is_greek(name):
    return any("GREEK" in unicodedata.name(c, "") for c in name)


def greek_spellings(name):
    """Latin spellings of a Greek name: the official one, and the one with "h" for chi (Christos/Hristos
    are both common; Michalis/Mihalis)."""
    word = "".join(c for c in unicodedata.normalize("NFD", name.lower()) if not unicodedata.combining(c))
    out = []
    i = 0
    while i < len(word):
        if word[i:i + 2] in _GREEK_PAIRS:
            out.append(_GREEK_PAIRS[word[i:i + 2]])
            i += 2
            continue
        if word[i] not in _GREEK:
            return []
        out.append(_GREEK[word[i]])
        i += 1
    official = "".join(out)
    spellings = [official[:1].upper() + official[1:]]
    if "ch" in official:
        other = official.replace("ch", "h")
        spellings.append(other[:1].upper() + other[1:])
    return spellings


def spellings(name, locale):
    """Every further spelling of a name that the table should carry."""
    if is_cyrillic(name):
        return cyrillic_spellings(name, locale)
    if is_greek(name):
        return greek_spellings(name)
    return latin_spellings(name)
