// The operating system's file calls: reading to the end, the file error table made from the
// system's own error numbers, the safe save that keeps the former file on any failure, and
// names beyond ASCII. The same tests run on Linux and, cross-built, on Windows (Wine).

#include "model/datei/UDatei.h"
#include "model/datei/UPlattform.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UMaschine.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string Lesen(const std::string& name) {
    std::ifstream f(Utf8Pfad(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream f(Utf8Pfad(name), std::ios::binary | std::ios::trunc);
    f << inhalt;
}

// The whole file as the platform reads it, in small blocks.
std::string PlattformLesen(const std::string& name) {
    Plattform::TDatei datei = Plattform::TDatei::ZumLesen(name);
    std::string inhalt;
    char block[4096];
    while (const std::size_t n = datei.Lesen(block, sizeof block))
        inhalt.append(block, n);
    datei.Schliessen();
    return inhalt;
}

void PlattformSchreiben(const std::string& name, const std::string& inhalt) {
    Plattform::SicherSchreiben(
        name, [&](Plattform::TDatei& datei) { datei.Schreiben(inhalt.data(), inhalt.size()); });
}

// The message of the EInOutError that `tun` throws, or "" when it throws none.
template <typename F> std::string Meldung(F tun) {
    try {
        tun();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return "";
}

bool IstRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// Every byte value, line ends and code 26 included, across several blocks.
std::string AlleBytes(std::size_t laenge) {
    std::string inhalt(laenge, '\0');
    for (std::size_t i = 0; i < laenge; ++i)
        inhalt[i] = static_cast<char>(i * 7 % 256);
    return inhalt;
}

class PlattformDatei : public ::testing::Test {
protected:
    std::vector<std::string> Namen() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner_.Ordner()))
            namen.push_back(Utf8Name(e.path().filename()));
        return namen;
    }
    TTestordner ordner_;
};

TEST_F(PlattformDatei, SchreibtUndLiestJedesByte) {
    const std::string inhalt = AlleBytes(70000);
    PlattformSchreiben(ordner_.Pfad("alle.tm"), inhalt);
    EXPECT_EQ(Lesen(ordner_.Pfad("alle.tm")), inhalt);
    EXPECT_EQ(PlattformLesen(ordner_.Pfad("alle.tm")), inhalt);
    EXPECT_EQ(Namen(), std::vector<std::string>{"alle.tm"});

    PlattformSchreiben(ordner_.Pfad("leer.tm"), "");
    EXPECT_EQ(PlattformLesen(ordner_.Pfad("leer.tm")), "");
}

// The rows of the file error table that a test can bring about. Saving never leaves a file
// or a temporary file behind where it failed.
TEST_F(PlattformDatei, FehlerTabelle) {
    fs::create_directory(ordner_.Ordner() / "ordner");
    Schreiben(ordner_.Pfad("datei.tm"), "x");
    const struct {
        const char* Name;
        const char* BeimLesen;
        const char* BeimSpeichern;
    } faelle[] = {
        {"fehlt.tm", "File not found", ""},
        {"fehlt/x.tm", "Invalid filename", "Invalid filename"},
        {"datei.tm/x.tm", "Invalid filename", "Invalid filename"},
        {"ordner", "File access denied", "File access denied"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        const std::string name = ordner_.Pfad(f.Name);
        EXPECT_EQ(Meldung([&] { PlattformLesen(name); }), f.BeimLesen);
        EXPECT_EQ(Meldung([&] { PlattformSchreiben(name, "neu"); }), f.BeimSpeichern);
    }
    EXPECT_TRUE(fs::is_empty(ordner_.Ordner() / "ordner"));
    EXPECT_EQ(Lesen(ordner_.Pfad("datei.tm")), "x");
    EXPECT_EQ(Lesen(ordner_.Pfad("fehlt.tm")), "neu");
    EXPECT_EQ(Namen().size(), 3u);
}

TEST_F(PlattformDatei, SchreibgeschuetzteDateiBleibt) {
    if (IstRoot())
        GTEST_SKIP() << "running as root: a read-only file can still be written";
    const std::string name = ordner_.Pfad("alt.tm");
    Schreiben(name, "alt\r\n");
    fs::permissions(Utf8Pfad(name),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(Meldung([&] { PlattformSchreiben(name, "neu"); }), "File access denied");
    EXPECT_EQ(Lesen(name), "alt\r\n");
    EXPECT_EQ(PlattformLesen(name), "alt\r\n");
    EXPECT_EQ(Namen(), std::vector<std::string>{"alt.tm"});
}

// The new content replaces the whole former one (also a longer one); a failure while writing
// keeps the former file (or makes none) and leaves no temporary file.
TEST_F(PlattformDatei, SicheresSpeichern) {
    const std::string name = ordner_.Pfad("alt.tm");
    Schreiben(name, std::string(5000, 'a'));
    PlattformSchreiben(name, "kurz\r\n");
    EXPECT_EQ(Lesen(name), "kurz\r\n");

    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        const std::string ziel = ordner_.Pfad(vorhanden ? "alt.tm" : "neu.tm");
        EXPECT_THROW(Plattform::SicherSchreiben(ziel,
                                                [](Plattform::TDatei& datei) {
                                                    datei.Schreiben("halb", 4);
                                                    throw EInOutError(28, "I/O error 28");
                                                }),
                     EInOutError);
        EXPECT_EQ(Namen(), std::vector<std::string>{"alt.tm"});
        EXPECT_EQ(Lesen(name), "kurz\r\n");
    }
}

// A file with a second name changes under both names.
TEST_F(PlattformDatei, HarterLinkAendertBeideNamen) {
    const std::string name = ordner_.Pfad("a.tm");
    Schreiben(name, "alt");
    std::error_code ec;
    fs::create_hard_link(Utf8Pfad(name), ordner_.Ordner() / "b.tm", ec);
    if (ec)
        GTEST_SKIP() << "no hard links here: " << ec.message();
    PlattformSchreiben(name, "neu");
    EXPECT_EQ(Lesen(name), "neu");
    EXPECT_EQ(Lesen(ordner_.Pfad("b.tm")), "neu");
    EXPECT_EQ(Namen().size(), 2u);
}

// Names with umlauts, sharp s, Chinese and an emoji, in a folder named likewise: the file
// gets exactly that name and reads back.
TEST_F(PlattformDatei, NamenMitUmlauten) {
    const std::string ordner = "\xC3\x9C"
                               "bungen \xE4\xB8\xAD"; // "Übungen 中"
    const std::string datei = "Stra\xC3\x9F"
                              "e \xC3\xA4\xC3\xB6\xC3\xBC \xF0\x9F\x98\x80.tm";
    fs::create_directory(ordner_.Ordner() / Utf8Pfad(ordner));
    const std::string name = ordner_.Pfad(ordner + "/" + datei);
    PlattformSchreiben(name, "inhalt");
    EXPECT_EQ(PlattformLesen(name), "inhalt");
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner_.Ordner() / Utf8Pfad(ordner)))
        namen.push_back(Utf8Name(e.path().filename()));
    EXPECT_EQ(namen, std::vector<std::string>{datei});
}

#ifdef _WIN32

// A file another program holds open without sharing it: reading and saving fail with the
// system's own number (32, sharing violation), and the file stays as it was.
TEST_F(PlattformDatei, GesperrteDatei) {
    const std::string name = ordner_.Pfad("gesperrt.tm");
    Schreiben(name, "alt");
    const HANDLE sperre = CreateFileW(Utf8Pfad(name).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(sperre, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Meldung([&] { PlattformLesen(name); }), "I/O error 32");
    EXPECT_EQ(Meldung([&] { PlattformSchreiben(name, "neu"); }), "I/O error 32");
    CloseHandle(sperre);
    EXPECT_EQ(Lesen(name), "alt");
    EXPECT_EQ(Namen(), std::vector<std::string>{"gesperrt.tm"});
}

// A device has no file to keep: it is written directly.
TEST_F(PlattformDatei, GeraetWirdDirektBeschrieben) {
    EXPECT_EQ(Meldung([] { PlattformSchreiben("NUL", "inhalt"); }), "");
    EXPECT_EQ(PlattformLesen("NUL"), "");
}

#endif

// Readers take regular files only, up to their limit: a pipe, a device or a file past the
// limit is refused at once, without reading.
TEST_F(PlattformDatei, NurGewoehnlicheDateienBisZurGrenze) {
    const std::string gross = ordner_.Pfad("gross.yaml");
    Schreiben(gross, std::string(100, 'x'));
    const std::string klein = ordner_.Pfad("klein.yaml");
    Schreiben(klein, "abc");
    auto ursache = [](const std::string& name, std::uint64_t grenze) {
        try {
            return DateiLesen(name, grenze);
        } catch (const EInOutError& e) {
            return std::string(e.Ursache == TDateiUrsache::KeineDatei ? "keine Datei"
                               : e.Ursache == TDateiUrsache::ZuGross  ? "zu gross"
                                                                      : e.what());
        }
    };
    EXPECT_EQ(ursache(klein, 3), "abc");
    EXPECT_EQ(ursache(gross, 99), "zu gross");
    EXPECT_EQ(ursache(gross, kDateiGrenze), std::string(100, 'x'));
#ifdef _WIN32
    EXPECT_EQ(ursache("NUL", kDateiGrenze), "keine Datei");
#else
    EXPECT_EQ(ursache("/dev/zero", kDateiGrenze), "keine Datei");
    const std::string fifo = ordner_.Pfad("x.tm");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Without a writer, opening a pipe would wait for ever.
    EXPECT_EQ(ursache(fifo, kDateiGrenze), "keine Datei");
    EXPECT_EQ(Meldung([&] { TMaschine().LadenAusDatei(fifo); }), "File access denied");
#endif
    EXPECT_EQ(Meldung([&] { DateiLesen(ordner_.Ordner().string()); }), "File access denied");
}

} // namespace
