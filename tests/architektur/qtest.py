#!/usr/bin/env python3
"""Refuses Qt Test's assertions in GoogleTest files.

QTRY_VERIFY, QTRY_COMPARE, QVERIFY and QCOMPARE only `return` from the function on a failure
or a timeout: inside a GoogleTest test nobody sees it, and the test passes without checking.
GoogleTest files use EXPECT_/ASSERT_ and, for waiting, WartenBis (tests/ui/ProgrammTest.h).

Usage: qtest.py REPOSITORY_ROOT. Prints each use and exits 1 if there is one.
"""
import os
import re
import sys

QT_TEST = re.compile(r"\b(QTRY_\w+|QVERIFY\w*|QCOMPARE\w*)\s*\(")
GTEST = re.compile(r'#\s*include\s*[<"]gtest/gtest\.h[>"]')


def main():
    wurzel = sys.argv[1]
    dateien = 0
    fehler = []
    for top in ["tests", "bench", "fuzz"]:
        for ordner, _, namen in os.walk(os.path.join(wurzel, top)):
            if "node_modules" in ordner:
                continue
            for n in sorted(namen):
                if not n.endswith((".cpp", ".h")):
                    continue
                pfad = os.path.join(ordner, n)
                with open(pfad, encoding="utf-8") as f:
                    text = f.read()
                if not GTEST.search(text) and not n.startswith("test_"):
                    continue
                dateien += 1
                for nr, zeile in enumerate(text.splitlines(), 1):
                    if QT_TEST.search(zeile.split("//")[0]):
                        fehler.append(f"{os.path.relpath(pfad, wurzel)}:{nr}: {zeile.strip()}")
    for f in fehler:
        print(f, "(Qt Test assertion in a GoogleTest file: use ASSERT_/EXPECT_ and WartenBis)")
    print(f"qtest: {dateien} GoogleTest files, {len(fehler)} Qt Test assertions")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
