"""A name parser of the kind a user scripts for a mailing list: the reference that the names tool and a batch
run are measured against. It splits salutations, titles, first names, last name (with particles) and suffixes,
and takes the gender from the salutation or from a first-name dictionary."""

import sys

SALUTATIONS = {"herr": "M", "herrn": "M", "frau": "F", "mr": "M", "mr.": "M", "mrs": "F", "mrs.": "F",
               "ms": "F", "ms.": "F", "familie": "", "signora": "F", "signor": "M", "madame": "F",
               "monsieur": "M"}
TITLES = {"dr.", "prof.", "dipl.-ing.", "dipl.", "ing.", "mag.", "med.", "dr", "prof", "phd"}
SUFFIXES = {"jr.", "jr", "sr.", "sr", "ii", "iii", "iv", "phd"}
PARTICLES = {"von", "van", "der", "den", "de", "la", "le", "di", "da", "del", "zu", "vom", "ter"}
FIRST_NAMES = {
    "hans": "M", "anna": "F", "jurgen": "M", "jürgen": "M", "maria": "F", "john": "M", "emily": "F",
    "klaus": "M", "sabine": "F", "michael": "M", "giulia": "F", "josé": "M", "jose": "M", "petra": "F",
    "katharina": "F", "jean": "M", "françois": "M", "francois": "M", "kim": "?", "ingrid": "F",
    "ahmet": "M", "karl": "M", "thomas": "M", "lukas": "M", "sophie": "F", "mehmet": "M", "olga": "F",
    "piotr": "M", "peter": "M", "paul": "M", "lena": "F", "marie": "F", "heinz": "M", "luc": "M",
}
ADDRESS = {"M": "Sehr geehrter Herr", "F": "Sehr geehrte Frau"}


def parse_name(text):
    """Returns (gender, address, first, last, titles, salutations, suffixes) of one name."""
    text = " ".join(text.split())
    if "," in text:
        last, _, rest = text.partition(",")
        text = rest.strip() + " " + last.strip()
    words = text.split(" ") if text else []
    salutations, titles, suffixes = [], [], []
    gender = ""
    while words and (words[0].lower() in SALUTATIONS or words[0].lower() in TITLES):
        word = words.pop(0)
        if word.lower() in SALUTATIONS:
            salutations.append(word)
            gender = gender or SALUTATIONS[word.lower()]
        else:
            titles.append(word)
    while words and words[-1].lower() in SUFFIXES:
        suffixes.insert(0, words.pop())
    last_start = len(words) - 1
    while last_start > 1 and words[last_start - 1].lower() in PARTICLES:
        last_start -= 1
    first = words[:last_start] if len(words) > 1 else words
    last = words[last_start:] if len(words) > 1 else []
    if not gender and first:
        first_word = first[0].lower()
        gender = FIRST_NAMES.get(first_word) or FIRST_NAMES.get(first_word.split("-")[0], "")
    return (gender, ADDRESS.get(gender, "Hallo"), " ".join(first), " ".join(last), " ".join(titles),
            " ".join(salutations), " ".join(suffixes))


def parse_lines(parse):
    """Writes the fields of every name on standard input tab-separated, a line each."""
    out = sys.stdout
    for line in sys.stdin:
        out.write("\t".join(parse(line.rstrip("\r\n"))) + "\n")


if __name__ == "__main__":
    parse_lines(parse_name)
