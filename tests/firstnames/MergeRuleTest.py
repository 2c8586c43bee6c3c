"""The merge rule of the first-name generator: counts decide, lists where births say little, and the
family-name filter, on small made-up sources."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "firstnames"))

import merge_names  # noqa: E402
from source_readers import Attestation  # noqa: E402

# Statistic sizes as large as the real ones, so that per-million frequencies mean the same.
SIZES = {"berlin": 775_000, "koeln": 181_000, "statbel": 3_000_000, "insee": 21_000_000, "ons": 17_500_000,
         "nisra": 520_000, "ssa": 372_000_000}


def name(births=None, lists=(), given_first=(0, 0)):
    """NameVotes from {statistic: (male, female)}, (source, locale, letter) list entries and the German
    births (male, female) with the name first."""
    votes = merge_names.NameVotes()
    votes.given_first = list(given_first)
    for statistic, (male, female) in (births or {}).items():
        votes.births[statistic] = [male, female]
    for source, locale, letter in lists:
        votes.listed[(source, locale)].add(letter)
    return votes


class CountsDecide(unittest.TestCase):
    def test_letters(self):
        cases = [
            ("95 % of German births decide against lists and other countries",
             name({"berlin": (5, 200), "statbel": (900, 10)}, [("a", "it", "M"), ("b", "it", "M")]), "F"),
            ("German births just below 95 %, other countries agree",
             name({"berlin": (940, 60), "ons": (30000, 200), "ssa": (60000, 1000)}), "M"),
            ("German births below 95 %, German lists agree with most of them",
             name({"berlin": (25, 200), "statbel": (1600, 800)}, [("a", "de", "F"), ("b", "de_AT", "F")]), "F"),
            ("births really mixed everywhere",
             name({"berlin": (150, 150), "ons": (700, 700), "ssa": (2000, 2000)}, [("a", "de", "M")]), "?"),
            ("German births mixed, a boy's name here and a girl's name far away",
             name({"berlin": (156, 12), "koeln": (35, 3), "ssa": (1351, 60000)}), "M"),
            ("too few German births: German lists decide before other countries",
             name({"berlin": (0, 2), "ssa": (5000, 0)}, [("a", "de", "M"), ("b", "de_CH", "M")]), "M"),
            ("too few German births: Turkish lists decide before other countries",
             name({"ssa": (0, 300)}, [("a", "tr", "M"), ("b", "tr", "M")]), "M"),
            ("no births: European lists",
             name(lists=[("a", "it", "M"), ("b", "fr", "F")]), "?"),
            ("only other countries' births",
             name({"ons": (0, 40), "ssa": (3, 900)}), "F"),
        ]
        for label, votes, expected in cases:
            with self.subTest(label):
                self.assertEqual(votes.decide(SIZES)[0], expected)

    def test_names_known_only_from_few_births_stay_out(self):
        self.assertTrue(name({"ssa": (0, 4)}).too_weak())
        self.assertTrue(name({"berlin": (1, 0)}).too_weak())
        self.assertFalse(name({"berlin": (2, 0)}).too_weak())
        self.assertFalse(name({"ssa": (0, 5)}).too_weak())
        self.assertFalse(name({"berlin": (1, 0)}, [("a", "de", "M")]).too_weak())


class FamilyNames(unittest.TestCase):
    english_surname_lists = [("f", "en"), ("g", "en_US"), ("h", "en_GB"), ("i", "en_AU"), ("j", "fr_BE")]

    def test_filter(self):
        cases = [
            ("a surname that parents give now and then",
             name({"berlin": (12, 0), "ons": (182, 0), "ssa": (7000, 20)},
                  [("a", "en", "M"), ("b", "en_US", "M")]), self.english_surname_lists, True),
            ("a surname that is also a common first name",
             name({"ons": (30000, 100), "ssa": (100000, 500)}, [("a", "en", "M")]),
             self.english_surname_lists, False),
            ("a surname that German births name often",
             name({"berlin": (60, 0), "koeln": (10, 0)}, [("a", "en", "M")]), self.english_surname_lists, False),
            ("a German first-name list keeps a German surname",
             name(lists=[("a", "de", "M")]), [("f", "de"), ("g", "de_AT"), ("h", "de_CH")], False),
            ("a Turkish first name that Turkish surname lists carry too",
             name(lists=[("a", "tr", "M"), ("b", "tr", "M")]), [("f", "tr"), ("g", "tr"), ("h", "en_US")], False),
            ("a surname that one English list carries as a first name",
             name(lists=[("a", "en", "M")]), [("f", "es"), ("g", "es_MX"), ("h", "es_AR")], True),
            ("a Spanish surname that German parents give girls as their first name",
             name({"berlin": (0, 146), "koeln": (0, 41)}, [("a", "it", "F")], given_first=(0, 82)),
             [("f", "es"), ("g", "es_MX"), ("h", "es_AR"), ("i", "es_ES")], False),
            ("a father's name that children get only after their first name",
             name({"berlin": (19, 0)}), [("f", "bg"), ("g", "ru")], True),
            ("a surname given first now and then, to boys and girls",
             name({"berlin": (96, 52)}, given_first=(10, 10)), [("f", "vi"), ("g", "en_US"), ("h", "vi")], True),
            ("a surname given first only a few times",
             name({"berlin": (16, 0)}, [("a", "en", "M")], given_first=(6, 0)), self.english_surname_lists, True),
        ]
        for label, votes, family_lists, expected in cases:
            with self.subTest(label):
                self.assertEqual(votes.is_family_name(set(family_lists), SIZES), expected)


class Collect(unittest.TestCase):
    def test_spellings_and_normal_forms_pool_their_births(self):
        births = {"berlin": [("Jürgen", "2020", 3, 0), ("Juergen", "2021", 2, 0)],
                  "ssa": [("Jose", "all", 10, 0), ("José", "all", 5, 1)]}
        names, sizes = merge_names.collect([Attestation("x", "de", "Jürgen", "M")], births)
        self.assertEqual(names["JUERGEN"].births["berlin"], [5, 0])
        self.assertEqual(names["JURGEN"].births["berlin"], [3, 0])
        self.assertEqual(names["JOSE"].births["ssa"], [15, 1])
        self.assertEqual(sizes, {"berlin": 5, "ssa": 16})
        self.assertIn(("x", "de"), names["JUERGEN"].listed)

    def test_births_given_first_pool_by_normal_form(self):
        names, _ = merge_names.collect([], {"berlin": [("Pina", "2020", 0, 5)]},
                                       [("Pina", "2020", 0, 3), ("PINA", "2021", 0, 2), ("Piña", "2021", 1, 0)])
        self.assertEqual(names["PINA"].given_first, [1, 5])


if __name__ == "__main__":
    unittest.main()
