/*
 * Reads Turing machines from the YAML tables of turingmachine.io and writes machines back in that
 * form. For reading, yaml-cpp parses the text into a tree, and a TLeser walks it: it finds the
 * machine (the file itself or the text under "source code"), settles the blank, numbers the states
 * and feeds symbols and commands to a TAufbau that yields the result. Its steps depend on their
 * order, because later ones use the line offset, blank and state numbers that earlier ones set.
 * Writing settles names, moves and the blank first, refuses what the format cannot express, then
 * builds the text and lists what was dropped or changed.
 */
#include "model/formate/UYaml.h"

#include "model/formate/UAufbau.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

// The line of a node; `versatz` lines come before the text the node was read from (the
// machine of a document is read from its "source code").
std::string Ort(const YAML::Node& knoten, int versatz = 0) {
    const YAML::Mark m = knoten.Mark();
    return m.line >= 0 ? "Zeile " + std::to_string(m.line + 1 + versatz)
                       : std::string("In der Datei");
}

// Returns the scalar as written, without looking at its type, so 1 and "1" give the same text. A
// null value is no scalar and is refused like a list or a map.
std::string Text(const YAML::Node& knoten, const std::string& was, int versatz = 0) {
    if (!knoten.IsScalar())
        throw EFormat(Ort(knoten, versatz) + ": " + was + " ist hier ein einfacher Wert");
    return knoten.Scalar();
}

// A map's entries with YAML's merge keys ("<<: *anker" or "<<: [*a, *b]") resolved as
// turingmachine.io resolves them: an entry of the map itself wins over a merged one, of
// several merged maps the first one. A key that stands twice in the map itself is refused,
// as turingmachine.io refuses it.
// A text of the file quoted in a message: at most 32 characters, then "...".
std::string Kurz(const std::string& text) {
    std::size_t i = 0;
    // Counts characters, not bytes: the inner loop takes the UTF-8 continuation bytes (10xxxxxx)
    // along with their lead byte, so the cut never falls inside a character. 40 times "é" is 80
    // bytes and is cut after 64.
    for (int n = 0; n < 32 && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u)
            ++i;
    }
    return i < text.size() ? text.substr(0, i) + "..." : text;
}

// Merged entries a file may bring in all together: nested merges of merges grow
// exponentially, and a hostile file must not keep the reader busy for ever.
constexpr std::size_t kMischGrenze = 1000000;

// Returns the map's own entries first, in file order, then the merged ones that no earlier entry
// hides. gemischtBisher is the caller's running count and is not reset here, so the limit covers
// all calls that share it.
std::vector<std::pair<YAML::Node, YAML::Node>>
Eintraege(const YAML::Node& karte, int versatz, std::size_t& gemischtBisher, int tiefe = 0) {
    // Each visit to a merged map counts, not only its entries. Otherwise empty maps that merge
    // each other twice per level would double the work at each level without ever reaching the
    // limit.
    if (tiefe > 0 && ++gemischtBisher > kMischGrenze)
        throw EFormat(Ort(karte, versatz) + ": \"<<\" mischt mehr als eine Million Eintraege ein");
    std::vector<std::pair<YAML::Node, YAML::Node>> eigene;
    std::vector<YAML::Node> gemischt;
    // Maps the text of a key to the place where it was first seen. It serves both the message
    // about a repeated key and the decision which merged entry is hidden.
    std::map<std::string, std::string> gesehen;
    for (const auto& paar : karte) {
        // yaml-cpp gives a quoted scalar the tag "!", so a quoted "<<" stays an ordinary key and
        // only the plain one merges.
        if (paar.first.IsScalar() && paar.first.Scalar() == "<<" && paar.first.Tag() != "!") {
            if (paar.second.IsMap())
                gemischt.push_back(paar.second);
            else if (paar.second.IsSequence())
                for (const auto& k : paar.second) {
                    if (!k.IsMap())
                        throw EFormat(Ort(k, versatz) + ": \"<<\" mischt nur Zuordnungen ein");
                    gemischt.push_back(k);
                }
            else
                throw EFormat(Ort(paar.second, versatz) + ": \"<<\" mischt nur Zuordnungen ein");
            continue;
        }
        if (paar.first.IsScalar()) {
            const auto [it, neu] = gesehen.emplace(paar.first.Scalar(), Ort(paar.first, versatz));
            if (!neu)
                throw EFormat(Ort(paar.first, versatz) + ": \"" + Kurz(paar.first.Scalar()) +
                              "\" steht zweimal (auch " + it->second + ")");
        }
        eigene.emplace_back(paar.first, paar.second);
    }
    if (gemischt.empty())
        return eigene;
    // Also ends the recursion when a map merges itself through an alias. The check comes after the
    // return above, so only a map that merges further is refused at this depth.
    if (tiefe > 64)
        throw EFormat(Ort(karte, versatz) + ": \"<<\" ist zu tief verschachtelt");
    // The merged maps are taken up only after all own entries are in gesehen, so an own entry wins
    // even when it stands below the "<<". The recursive call has already resolved the merges
    // inside k.
    for (const YAML::Node& k : gemischt)
        for (auto& paar : Eintraege(k, versatz, gemischtBisher, tiefe + 1)) {
            // An entry handed up through several levels counts again at each of them, since each
            // level copies it.
            if (++gemischtBisher > kMischGrenze)
                throw EFormat(Ort(karte, versatz) +
                              ": \"<<\" mischt mehr als eine Million Eintraege ein");
            if (paar.first.IsScalar() && gesehen.count(paar.first.Scalar()))
                continue;
            if (paar.first.IsScalar())
                gesehen.emplace(paar.first.Scalar(), Ort(paar.first, versatz));
            eigene.push_back(paar);
        }
    return eigene;
}

// Reads one parsed file into a TAufbau. Lesen sets maschine_, versatz_ and leer_ before the
// helpers that use them run: Symbol and Zeichen need the blank, and each message about the
// machine's text needs the offset.
class TLeser {
public:
    // Only a reference to the node is kept, so the caller's tree must outlive the reader.
    explicit TLeser(const YAML::Node& wurzel) : wurzel_(wurzel) {}

    // Works in the order blank, start state, state names, commands, check of the targets, input,
    // positions. The first error throws EFormat, so no half-read machine is returned.
    TGeleseneMaschine Lesen() {
        if (!wurzel_.IsMap())
            throw EFormat("Die Datei ist keine Tabelle von turingmachine.io (\"blank\", \"start "
                          "state\", \"table\")");
        // A document as turingmachine.io downloads it holds the machine's text under "source
        // code", beside its name and the positions of the states in the diagram.
        std::optional<YAML::Node> positionen;
        for (const auto& [schluessel, wert] : Eintraege(wurzel_, 0, gemischt_)) {
            if (Text(schluessel, "ein Schluessel") != "source code")
                continue;
            const std::string quelle = Text(wert, "\"source code\"");
            // The second pass over the root runs only once "source code" is found. In a plain
            // table the other keys are dealt with further down, where the parts of the machine are
            // collected.
            for (const auto& [s, w] : Eintraege(wurzel_, 0, gemischt_)) {
                const std::string k = s.Scalar();
                if (k == "name" && w.IsScalar()) {
                    aufbau_.Import().Titel = w.Scalar();
                    aufbau_.Import().Meldungen.push_back("Das Dokument heisst \"" +
                                                         Kurz(w.Scalar()) + "\"");
                } else if (k == "positions" && w.IsMap())
                    positionen = w;
                else if (k != "source code" && k != "name" && k != "positions")
                    aufbau_.Import().Meldungen.push_back(Ort(s) + ": \"" + k +
                                                         "\" wird nicht gelesen");
            }
            // The block's text begins on the line after "source code: |".
            versatz_ = wert.Mark().line >= 0 ? wert.Mark().line + 1 : 0;
            try {
                // The inner text is a YAML document of its own whose marks start again at 0. Its
                // errors are therefore caught here, where versatz_ can be added, and not in
                // YamlLesen.
                maschine_ = YAML::Load(quelle);
            } catch (const YAML::Exception& e) {
                throw EFormat((e.mark.line >= 0
                                   ? "Zeile " + std::to_string(e.mark.line + 1 + versatz_)
                                   : std::string("In \"source code\"")) +
                              ": kein gueltiges YAML (" + e.msg + ")");
            }
            if (!maschine_.IsMap())
                throw EFormat(Ort(wert) + ": \"source code\" haelt keine Tabelle von "
                                          "turingmachine.io (\"blank\", \"start state\", "
                                          "\"table\")");
            break;
        }
        // Still undefined means that no "source code" was found: the root itself is the table and
        // versatz_ stays 0.
        if (!maschine_)
            maschine_ = wurzel_;
        std::map<std::string, YAML::Node> teile;
        for (const auto& [s, w] : Eintraege(maschine_, versatz_, gemischt_)) {
            const std::string schluessel = Text(s, "ein Schluessel", versatz_);
            if (schluessel == "blank" || schluessel == "start state" || schluessel == "input" ||
                schluessel == "table")
                teile[schluessel] = w;
            else if (schluessel != "synonyms") // only the anchors that the table refers to
                aufbau_.Import().Meldungen.push_back(Ort(s, versatz_) + ": \"" + schluessel +
                                                     "\" wird nicht gelesen");
        }
        const YAML::Node blank = Pflicht(teile, "blank");
        // Goes to the TAufbau directly and not through Symbol, because Abbilden compares with
        // leer_, which gets its value only here.
        leer_ =
            aufbau_.Symbol(Text(blank, "\"blank\"", versatz_), Ort(blank, versatz_) + " (blank)");
        // Kept with the import so that YamlSchreiben can write the same blank again.
        aufbau_.Import().Leerzeichen = leer_;
        const YAML::Node start = Pflicht(teile, "start state");
        const std::string startName = Text(start, "\"start state\"", versatz_);
        aufbau_.Zustand(startName);
        const YAML::Node tafel = Pflicht(teile, "table");
        if (!tafel.IsMap())
            throw EFormat(Ort(tafel, versatz_) +
                          ": \"table\" ordnet jedem Zustand seine Eintraege zu");
        // The states are numbered in the order of the table (the start state first).
        const auto zustaende = Eintraege(tafel, versatz_, gemischt_);
        std::set<std::string> definiert;
        // All names are registered before any command is read. Otherwise a target named early
        // would take its number ahead of states that stand above it: with a, b, c in the table and
        // a command from a to c, c would come before b.
        for (const auto& zustand : zustaende) {
            const std::string name = Text(zustand.first, "ein Zustand", versatz_);
            if (!definiert.insert(name).second)
                throw EFormat(Ort(zustand.first, versatz_) + ": der Zustand \"" + name +
                              "\" steht zweimal in \"table\"");
            aufbau_.Zustand(name);
        }
        for (const auto& zustand : zustaende)
            Befehle(aufbau_.Zustand(zustand.first.Scalar()), zustand.second);
        // Befehle registers a target without asking whether the table has it, so this check can
        // run only after all commands are read. A target without an entry is an error; a state
        // that halts needs an empty one.
        for (const auto& [name, ort] : ziele_)
            if (!definiert.count(name))
                throw EFormat(ort + ": der Zustand \"" + name + "\" fehlt in \"table\"");
        if (!definiert.count(startName))
            throw EFormat(Ort(start, versatz_) + ": der Startzustand \"" + startName +
                          "\" fehlt in \"table\"");
        std::string band;
        // The input is optional; a missing or null one leaves the tape text empty.
        if (const auto eingabe = teile.find("input");
            eingabe != teile.end() && !eingabe->second.IsNull()) {
            const YAML::Node& knoten = eingabe->second;
            const std::string text = Text(knoten, "\"input\"", versatz_);
            const TKodierung k = KodierungVon(text);
            // One symbol at a time: split the UTF-8 text into its characters.
            std::size_t i = 0;
            while (i < text.size()) {
                // n is the length of one character in bytes: in UTF-8 "aé" gives steps of 1 and 2,
                // in another encoding each byte is a symbol. With the blank "_" the input "1_1"
                // becomes "1 1" on the tape.
                std::size_t n = 1;
                if (k == TKodierung::Utf8)
                    while (i + n < text.size() &&
                           (static_cast<unsigned char>(text[i + n]) & 0xC0u) == 0x80u)
                        ++n;
                band += Abbilden(aufbau_.Symbol(std::string_view(text).substr(i, n),
                                                Ort(knoten, versatz_) + " (input)"),
                                 Ort(knoten, versatz_));
                i += n;
            }
        }
        // Comes after the table because Positionen keeps only states that are already known.
        if (positionen)
            Positionen(*positionen);
        return aufbau_.Fertig(band);
    }

private:
    // A key with nothing behind it is null in YAML and counts as missing, so a space as the blank
    // has to be quoted. The message has no line, as there is no node to point at; versatz_ tells
    // which of the two texts lacks the key.
    YAML::Node Pflicht(const std::map<std::string, YAML::Node>& teile, const char* schluessel) {
        const auto it = teile.find(schluessel);
        if (it == teile.end() || it->second.IsNull())
            throw EFormat(
                std::string(versatz_ ? "In \"source code\" fehlt \"" : "Der Datei fehlt \"") +
                schluessel + "\"");
        return it->second;
    }

    // The diagram's layout of the document: "name: {x: .., y: ..}" for the states it knows.
    void Positionen(const YAML::Node& positionen) {
        // The layout does not change what the machine does, so an unusable entry is skipped
        // without a message instead of stopping the import.
        for (const auto& paar : positionen) {
            if (!paar.first.IsScalar() || !paar.second.IsMap() ||
                !aufbau_.Bekannt(paar.first.Scalar()))
                continue;
            const YAML::Node x = paar.second["x"];
            const YAML::Node y = paar.second["y"];
            double wx = 0, wy = 0;
            // The tests for a missing node come first, because yaml-cpp throws when the type of
            // such a node is asked for. YAML also knows .inf and .nan as numbers, hence the test
            // for finite values.
            if (!x || !y || !x.IsScalar() || !y.IsScalar() ||
                !YAML::convert<double>::decode(x, wx) || !YAML::convert<double>::decode(y, wy) ||
                !std::isfinite(wx) || !std::isfinite(wy))
                continue;
            const std::int32_t zustand = aufbau_.Zustand(paar.first.Scalar());
            aufbau_.Import().Positionen.push_back({zustand, wx, wy});
            aufbau_.Import().Orte[zustand] = {wx, wy}; // for the drawing and the exports
        }
    }

    // The file's blank becomes the program's blank; the program's blank must then not be
    // another symbol of the file.
    char Abbilden(char c, const std::string& ort) {
        // This test has to come first: when the file's blank is the space itself, it returns here
        // and never reaches the refusal below. With the blank "_", "_" becomes a space, "a" stays
        // "a" and a space is refused.
        if (c == leer_)
            return ' ';
        if (c == ' ')
            throw EFormat(ort + ": das Leerzeichen ist hier ein Zeichen neben dem Leerzeichen \"" +
                          ZeichenUtf8(leer_) + "\" der Datei; beide werden zum Leerzeichen");
        return c;
    }

    // Used for keys and for "write" alike, so a symbol read and a symbol written go through the
    // same mapping of the blank.
    char Symbol(const YAML::Node& k) {
        const std::string ort = Ort(k, versatz_);
        return Abbilden(aufbau_.Symbol(Text(k, "ein Zeichen", versatz_), ort), ort);
    }

    // The symbols of a key: one symbol, a list of them, or (as turingmachine.io reads a key)
    // symbols separated by commas, "a,b".
    void Zeichen(const YAML::Node& k, std::vector<char>& zeichen) {
        if (k.IsSequence()) {
            for (const auto& z : k)
                zeichen.push_back(Symbol(z));
            return;
        }
        const std::string text = Text(k, "ein Zeichen", versatz_);
        // A lone "," is the comma as a symbol, not a separator between two empty ones.
        if (text.size() < 2 || text.find(',') == std::string::npos) {
            zeichen.push_back(Symbol(k));
            return;
        }
        const std::string ort = Ort(k, versatz_);
        std::size_t a = 0;
        for (;;) {
            // Without a further comma find gives npos, and min turns it into the end of the text.
            // For "a,b" the pieces are 0 to 1 and 2 to 3; the second ends at the size and leaves
            // the loop.
            const std::size_t e = std::min(text.find(',', a), text.size());
            zeichen.push_back(
                Abbilden(aufbau_.Symbol(std::string_view(text).substr(a, e - a), ort), ort));
            if (e == text.size())
                break;
            a = e + 1;
        }
    }

    // Turns the entries of one state into commands, one for each symbol of a key. A state without
    // entries gets none, which is how the format marks a halt.
    void Befehle(std::int32_t zustand, const YAML::Node& eintraege) {
        if (!eintraege || eintraege.IsNull())
            return; // halts
        if (!eintraege.IsMap())
            throw EFormat(Ort(eintraege, versatz_) +
                          ": zu einem Zustand gehoert eine Zuordnung von Zeichen zu Befehlen");
        for (const auto& [schluessel, wert] : Eintraege(eintraege, versatz_, gemischt_)) {
            std::vector<char> zeichen;
            Zeichen(schluessel, zeichen);
            const std::string ort = Ort(schluessel, versatz_);
            // Empty means that no "write" was given and the symbol read stays. This cannot be
            // settled before the loop over zeichen: the key "0,1" with the value R must write 0
            // for 0 and 1 for 1.
            std::optional<char> neu;
            // 0 stands for "no direction yet" and serves two checks: a second direction is
            // refused, and so is a command that has only "write".
            char bewegung = 0;
            // The state itself is the default target; it holds for a bare "R" and for a direction
            // without a value, as in {write: 1, L}.
            std::int32_t folge = zustand;
            if (wert.IsScalar()) {
                bewegung = Richtung(wert.Scalar(), Ort(wert, versatz_));
            } else if (wert.IsMap()) {
                for (const auto& [s, w] : Eintraege(wert, versatz_, gemischt_)) {
                    const std::string t = Text(s, "ein Schluessel", versatz_);
                    if (t == "write") {
                        neu = Symbol(w);
                        continue;
                    }
                    if (bewegung != 0)
                        throw EFormat(Ort(s, versatz_) + ": ein Befehl hat nur eine Richtung");
                    // Any key other than "write" has to be a direction, so a misspelt key ends in
                    // the error of Richtung and is not passed over.
                    bewegung = Richtung(t, Ort(s, versatz_));
                    if (w && !w.IsNull()) {
                        const std::string ziel = Text(w, "der Folgezustand", versatz_);
                        // Noted with its place, because only Lesen can tell, after all commands,
                        // whether the table defines this state.
                        ziele_.emplace_back(ziel, Ort(w, versatz_));
                        folge = aufbau_.Zustand(ziel);
                    }
                }
                if (bewegung == 0)
                    throw EFormat(ort + ": dem Befehl fehlt die Richtung L oder R");
            } else {
                throw EFormat(ort + ": zu einem Zeichen gehoert L, R oder {write: ..., L: ...}");
            }
            for (char c : zeichen)
                aufbau_.Befehl(zustand, c, neu.value_or(c), bewegung, folge, false, ort);
        }
    }

    // Takes exactly the capital letters L and R; the format has no staying in place, so S and N
    // are refused as well.
    static char Richtung(const std::string& s, const std::string& ort) {
        if (s == "L" || s == "R")
            return s[0];
        throw EFormat(ort + ": \"" + s + "\" ist weder L noch R noch write");
    }

    const YAML::Node& wurzel_;
    // Shared by all calls of Eintraege in this reader, so the limit holds for the whole file and
    // not for each map.
    std::size_t gemischt_ = 0;
    // Undefined on purpose: a default-made YAML::Node counts as a defined null, and the test in
    // Lesen would then never fall back to the root.
    YAML::Node maschine_{YAML::NodeType::Undefined};
    int versatz_ = 0;
    TAufbau aufbau_{TFormat::Yaml};
    char leer_ = ' ';
    // Each target state named in a command, with the place of the name for the message.
    std::vector<std::pair<std::string, std::string>> ziele_;
};

// A YAML text in double quotes: every character readable, escapes for the rest.
std::string Zitiert(std::string_view utf8) {
    std::string s = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u == 0x7F) {
            static const char* ziffern = "0123456789abcdef";
            s += "\\x";
            s += ziffern[u >> 4];
            s += ziffern[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// A symbol: Latin-1 codes 0x80 to 0x9F are control characters that YAML writes escaped.
std::string ZeichenZitiert(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 && u < 0xA0) {
        static const char* ziffern = "0123456789abcdef";
        return std::string("\"\\x") + ziffern[u >> 4] + ziffern[u & 15] + "\"";
    }
    return Zitiert(ZeichenUtf8(c));
}

} // namespace

TGeleseneMaschine YamlLesen(std::string_view inhalt) {
    YAML::Node wurzel;
    try {
        wurzel = YAML::Load(std::string(inhalt));
    } catch (const YAML::Exception& e) {
        const std::string ort =
            e.mark.line >= 0 ? "Zeile " + std::to_string(e.mark.line + 1) : "In der Datei";
        throw EFormat(ort + ": kein gueltiges YAML (" + e.msg + ")");
    }
    // A second guard for what yaml-cpp throws while the finished tree is walked, for example on
    // access to a node of the wrong kind. With both guards no YAML exception reaches the caller.
    try {
        return TLeser(wurzel).Lesen();
    } catch (const YAML::Exception& e) {
        throw EFormat("Die Datei ist keine Tabelle von turingmachine.io (" + e.msg + ")");
    }
}

// Checks all commands and names before it builds any text, so a machine that cannot be written
// throws EFormat and leaves no partial result. What is lost or altered is reported in Ausgelassen.
TExport YamlSchreiben(const TMaschine& maschine, const TImport* import) {
    const TSicht sicht(maschine, import);
    TExport ergebnis;
    // A copy, because NamenEindeutig changes the names; all later steps must use this map so that
    // table and targets agree.
    std::map<std::int32_t, std::string> namen = sicht.Namen;
    NamenEindeutig(namen, sicht.Zustaende);
    // An S or N into a state without instructions becomes a move to the right: the machine
    // halts there one cell further right, after the same steps.
    // An S into a state with instructions moves right into a halting state of its own.
    bool haltNachRechts = false;
    // Maps a state with instructions to the name of its halting copy. All S moves into the same
    // state share one copy.
    std::map<std::int32_t, std::string> haltKopie;
    std::set<std::string> vergeben;
    for (const auto& [z, n] : namen)
        vergeben.insert(n);
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
        const TBefehl* befehl = sicht.Befehle[i];
        const char b = befehl->Bewegung;
        if ((b == 'S' || b == 'N') && !sicht.MitBefehlen.count(befehl->FolgeZustand)) {
            haltNachRechts = true;
            continue;
        }
        if (b == 'S' && !haltKopie.count(befehl->FolgeZustand)) {
            std::string name = namen.at(befehl->FolgeZustand) + " (Halt)";
            // The first choice is "q1 (Halt)"; if a state already has that name, "q1 (Halt 2)"
            // follows, and so on until a name is free.
            for (int n = 2; vergeben.count(name); ++n)
                name = namen.at(befehl->FolgeZustand) + " (Halt " + std::to_string(n) + ")";
            vergeben.insert(name);
            haltKopie[befehl->FolgeZustand] = name;
        }
        if (b == 'S')
            continue;
        // Besides other letters, N into a state with instructions ends here: the machine would go
        // on from the same cell, which a move to the right cannot replace.
        if (b != 'L' && b != 'R')
            throw EFormat(sicht.Ort(i) +
                          ": turingmachine.io kennt nur die Richtungen L und R, "
                          "nicht " +
                          std::string(1, b) +
                          (b == 'S'   ? " (Stopp: hier haelt die Maschine an)"
                           : b == 'N' ? " (Stehenbleiben)"
                                      : ""));
    }
    // YAML takes no key of more than 1,024 characters: such a state name cannot be written.
    const auto nichtZuLang = [](const std::string& name) {
        // Measures the quoted form, since quotes and escapes are part of the key. It counts bytes,
        // which are never fewer than the characters: 998 plain letters plus two quotes just pass.
        if (Zitiert(name).size() > 1000)
            throw EFormat("Der Zustand \"" + name.substr(0, 32) +
                          "...\" hat einen zu langen Namen fuer turingmachine.io (ein Schluessel "
                          "hat dort hoechstens 1.000 Zeichen)");
    };
    for (const auto& [z, n] : namen)
        nichtZuLang(n);
    for (const auto& [z, n] : haltKopie)
        nichtZuLang(n);
    // The file's own blank, when it was one and no symbol of the machine is that character.
    char leer = ' ';
    if (import && import->Format == TFormat::Yaml && import->Leerzeichen != ' ') {
        leer = import->Leerzeichen;
        // The machine may use the file's blank as a symbol of its own. Writing both as the same
        // character would merge them on the next read, so one match in a command or on the tape
        // brings back the space.
        for (const TBefehl* b : sicht.Befehle)
            if (b->Zeichen == leer || b->NeuZeichen == leer)
                leer = ' ';
        const TBand& band = *maschine.Band;
        for (const std::string& teil : {std::string(band.LWort()), std::string(band.RWort())})
            if (teil.find(leer) != std::string::npos)
                leer = ' ';
        if (band.Zeichen() == leer)
            leer = ' ';
    }
    auto symbol = [&](char c) { return ZeichenZitiert(c == ' ' ? leer : c); };
    // The input: the tape from the head to its last written cell.
    const TBand& band = *maschine.Band;
    std::string eingabe = std::string(1, band.Zeichen()) + band.RWort();
    // Blanks at the end add nothing to the tape: "1 1  " becomes "1 1", and an empty tape gives no
    // "input" line.
    while (!eingabe.empty() && eingabe.back() == ' ')
        eingabe.pop_back();
    const std::string_view links = band.LWort();
    const bool linksBeschrieben =
        std::any_of(links.begin(), links.end(), [](char c) { return c != ' '; });

    std::string t;
    if (!eingabe.empty()) {
        std::string utf8;
        for (char& c : eingabe) {
            // Inner blanks are written as the blank of the file. A space beside another blank
            // would be refused by Abbilden when the file is read again.
            if (c == ' ')
                c = leer;
            utf8 += ZeichenUtf8(c);
        }
        bool steuer = std::any_of(eingabe.begin(), eingabe.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x80 && u < 0xA0;
        });
        if (steuer) {
            t += "input: \"";
            for (char c : eingabe) {
                const std::string z = ZeichenZitiert(c);
                // Each symbol is quoted on its own so that control characters are escaped, then
                // loses its outer quotes: "a" and 0x85 together give "a\x85".
                t += z.substr(1, z.size() - 2);
            }
            t += "\"\n";
        } else {
            t += "input: " + Zitiert(utf8) + "\n";
        }
    }
    t += "blank: " + symbol(' ') + "\n";
    t += "start state: " + Zitiert(namen.at(sicht.Start)) + "\n";
    t += "table:\n";
    for (std::int32_t z : sicht.Zustaende) {
        t += "  " + Zitiert(namen.at(z)) + ":";
        // Stays true for a state without commands. Its name is then followed by nothing but the
        // line end, which reads back as null, that is, a state that halts.
        bool erster = true;
        for (const TBefehl* b : sicht.Befehle) {
            if (b->Zustand != z)
                continue;
            if (erster)
                t += "\n";
            erster = false;
            t += "    " + symbol(b->Zeichen) + ": {";
            if (b->NeuZeichen != b->Zeichen)
                t += "write: " + symbol(b->NeuZeichen) + ", ";
            // Only L, R and the S and N moves accepted above are left here, and the last two are
            // written as R.
            const char richtung = b->Bewegung == 'L' ? 'L' : 'R';
            // haltKopie holds only states with instructions, so an S into a state without any
            // keeps the plain name as its target.
            const bool kopie = b->Bewegung == 'S' && haltKopie.count(b->FolgeZustand);
            t += std::string(1, richtung) + ": " +
                 Zitiert(kopie ? haltKopie.at(b->FolgeZustand) : namen.at(b->FolgeZustand)) + "}\n";
        }
        if (erster)
            t += "\n";
    }
    // The copies need empty entries of their own, because a target that is absent from "table" is
    // refused on reading.
    for (const auto& [z, name] : haltKopie)
        t += "  " + Zitiert(name) + ":\n";
    ergebnis.Text = t;
    if (const std::string h = sicht.Haltepunkte(); !h.empty())
        ergebnis.Ausgelassen.push_back(h);
    if (haltNachRechts)
        ergebnis.Ausgelassen.push_back(
            "das Stehenbleiben (S, N) in einen Zustand ohne Befehle: dort geht der Kopf eine "
            "Zelle nach rechts, die Maschine haelt nach denselben Schritten eine Zelle weiter "
            "rechts");
    if (!haltKopie.empty())
        ergebnis.Ausgelassen.push_back(
            "das Halten mit S in einen Zustand mit Befehlen: dort geht der Kopf eine Zelle nach "
            "rechts in einen eigenen Zustand \"... (Halt)\", in dem die Maschine haelt");
    if (linksBeschrieben)
        ergebnis.Ausgelassen.push_back("das Band links vom Kopf (\"input\" beginnt am Kopf)");
    if (!sicht.Annehmend.empty() || !sicht.Ablehnend.empty())
        ergebnis.Ausgelassen.push_back("welche Zustaende annehmen oder ablehnen");
    return ergebnis;
}
