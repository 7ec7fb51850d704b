#pragma once
// The grader's commands with a reference machine: writing a test file made from it
// (--erzeugen) and comparing every submission with it on every word (--muster).

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UMuster.h"

#include <string>
#include <string_view>

/// The options of both commands, as the command line gives them.
struct TMusterOptionen {
    std::string Erzeugen; ///< --erzeugen MUSTER.tm
    std::string Muster;   ///< --muster MUSTER.tm
    std::string Alphabet; ///< --alphabet; empty: the symbols the reference's table reads
    int Bis = -1;         ///< --bis; -1: 6 for --erzeugen, 8 for --muster
    std::int32_t Grenze = kMusterGrenze;
    std::vector<std::int32_t> Ja, Nein;
    bool Band = false;
    bool OhneZustand = false;
};

/// Takes the option argv[i] (and its value, advancing i) when it is one of these. Returns
/// false for any other option; sets fehler for a wrong value.
bool MusterOption(std::string_view option, int& i, int argc, char* argv[], TMusterOptionen& o,
                  std::string& fehler);

/// Checks the options together; the fault in German, or empty.
std::string MusterOptionenPruefen(const TMusterOptionen& o);

/// --erzeugen: writes the test file aus. Returns the exit status (0, or 2 with the message
/// on the error stream).
int TestdateiErzeugen(const TMusterOptionen& o, const std::string& aus, const std::string& datum);

/// --muster: the test that compares with the reference on every word; false with the
/// message on the error stream when the reference cannot be read or run.
bool VergleichsAufgabe(const TMusterOptionen& o, TAufgabe& aufgabe);
