"""The name parser a user would script with Debian's python3-nameparser: the reference the names tool and a
batch run are measured against. nameparser splits the name; the gender comes from the salutation or from a
first-name dictionary, as such a script would add it. Reads names from standard input, one per line, and
writes gender, salutation, first names, last name, titles, salutation words and suffixes tab-separated."""

from nameparser import HumanName
from nameparser.config import CONSTANTS

from simple_name_parser import ADDRESS, FIRST_NAMES, SALUTATIONS, parse_lines

# The German salutation words and titles a user would teach the parser first.
CONSTANTS.titles.add("herr", "herrn", "frau", "familie", "dipl.-ing.", "dipl.", "mag.", "signora", "signor")


def parse_name(text):
    """Returns (gender, address, first, last, titles, salutations, suffixes) of one name."""
    name = HumanName(text)
    salutation_words = [word for word in name.title.split() if word.lower() in SALUTATIONS]
    titles = [word for word in name.title.split() if word.lower() not in SALUTATIONS]
    gender = next((SALUTATIONS[word.lower()] for word in salutation_words), "")
    first = " ".join(part for part in (name.first, name.middle) if part)
    if not gender and name.first:
        first_word = name.first.lower()
        gender = FIRST_NAMES.get(first_word) or FIRST_NAMES.get(first_word.split("-")[0], "")
    return (gender, ADDRESS.get(gender, "Hallo"), first, name.last, " ".join(titles), " ".join(salutation_words),
            name.suffix)


if __name__ == "__main__":
    parse_lines(parse_name)
