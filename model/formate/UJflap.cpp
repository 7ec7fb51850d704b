#include "model/formate/UJflap.h"

#include "model/formate/UAufbau.h"
#include "model/unterricht/UZeichnung.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

// The line of a node, from its offset in the text.
class TZeilen {
public:
    // Collects the offsets of the line breaks in rising order, which the binary search in Ort
    // depends on.
    explicit TZeilen(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                umbrueche_.push_back(static_cast<std::ptrdiff_t>(i));
    }
    std::string Ort(const pugi::xml_node& knoten) const {
        const std::ptrdiff_t versatz = knoten.offset_debug();
        if (versatz < 0)
            return "In der Datei";
        const auto zeile =
            std::lower_bound(umbrueche_.begin(), umbrueche_.end(), versatz) - umbrueche_.begin();
        return "Zeile " + std::to_string(zeile + 1);
    }

private:
    std::vector<std::ptrdiff_t> umbrueche_;
};

// One transition as the file states it, with its wildcard still in place. It is kept in this form
// until the alphabet is complete, as one record may become several instructions.
struct TUebergang {
    std::string ort;
    std::int32_t von = 0;
    std::int32_t nach = 0;
    enum { Genau, Jedes, AusserEinem } art = Genau;
    char zeichen = ' ';      // Genau: the symbol; AusserEinem: the one left out
    std::optional<char> neu; // none: "~", the symbol read
    char bewegung = 'N';
};

// A text element's content, whitespace at both ends removed.
std::string Inhalt(const pugi::xml_node& k) {
    std::string s = k.text().get();
    const auto a = s.find_first_not_of(" \t\r\n");
    // Blanks alone give the same empty string as a missing element, so callers need to check only
    // one case.
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A number as JFLAP writes it ("60.0", "-12", "1.5E2"), read with a decimal point whatever
// the locale says (by hand: the browser's library has no floating-point from_chars).
bool Zahl(const std::string& text, double& wert) {
    std::size_t i = 0;
    // Digits before and after the point go into one whole number, and the exponent makes up for
    // it: "1.5E2" gives 15 with one digit after the point, so hoch is -1 + 2 = 1 and the value 15
    // * 10 = 150.
    const auto ziffern = [&](double& zahl, int& anzahl) {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++anzahl)
            zahl = zahl * 10 + (text[i] - '0');
    };
    // The last part steps over either sign but is true only for a minus; without a sign, the
    // evaluation stops earlier and i stays where it is.
    const bool minus = i < text.size() && (text[i] == '-' || text[i] == '+') && text[i++] == '-';
    double zahl = 0;
    int vorne = 0, hinten = 0;
    ziffern(zahl, vorne);
    if (i < text.size() && text[i] == '.') {
        ++i;
        ziffern(zahl, hinten);
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (vorne + hinten == 0)
        return false;
    int hoch = -hinten;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativ =
            i < text.size() && (text[i] == '-' || text[i] == '+') && text[i++] == '-';
        double e = 0;
        int anzahl = 0;
        ziffern(e, anzahl);
        // The limit is checked while e is still a double, because converting a huge value to int
        // would be undefined.
        if (anzahl == 0 || e > 400)
            return false;
        hoch += negativ ? -static_cast<int>(e) : static_cast<int>(e);
    }
    if (i != text.size())
        return false;
    wert = zahl * std::pow(10.0, hoch);
    if (minus)
        wert = -wert;
    // A number too large for a double ends up infinite and is refused. wert has been overwritten
    // by then, so a caller may use it only after true.
    return std::isfinite(wert);
}

} // namespace

TGeleseneMaschine JflapLesen(std::string_view inhalt) {
    pugi::xml_document dok;
    // Has to be built from the same text that is parsed, since Ort looks up the nodes' offsets in
    // it.
    const TZeilen zeilen(inhalt);
    // A text of blanks alone is kept: JFLAP's space is a symbol of its own.
    const pugi::xml_parse_result ergebnis = dok.load_buffer(
        inhalt.data(), inhalt.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!ergebnis) {
        // After a failed parse there may be no node to ask for its line, so the breaks are counted
        // up to the parser's offset; the second condition keeps the index inside the content.
        std::size_t zeile = 1;
        for (std::ptrdiff_t i = 0;
             i < ergebnis.offset && static_cast<std::size_t>(i) < inhalt.size(); ++i)
            zeile += inhalt[static_cast<std::size_t>(i)] == '\n';
        throw EFormat("Zeile " + std::to_string(zeile) + ": kein gueltiges XML (" +
                      ergebnis.description() + ")");
    }
    const pugi::xml_node struktur = dok.child("structure");
    if (!struktur)
        throw EFormat("Die Datei ist keine JFLAP-Datei (es fehlt <structure>)");
    // With pugixml a missing child is an empty node whose text is empty, so a file without <type>
    // needs no check of its own and ends in the message "keinen Typ".
    const std::string typ = Inhalt(struktur.child("type"));
    if (typ != "turing" && typ != "turingbb")
        throw EFormat(zeilen.Ort(struktur.child("type") ? struktur.child("type") : struktur) +
                      ": die JFLAP-Datei haelt " +
                      (typ.empty() ? std::string("keinen Typ") : "den Typ \"" + typ + "\"") +
                      ", keine Turingmaschine (turing)");
    // A file without <tapes> passes here; the search for tape attributes further down still finds
    // transitions that belong to another tape.
    if (const pugi::xml_node baender = struktur.child("tapes")) {
        if (Inhalt(baender) != "1")
            throw EFormat(zeilen.Ort(baender) + ": die Maschine hat " + Inhalt(baender) +
                          " Baender; hier hat eine Maschine genau ein Band");
    }
    // The states may stand inside <automaton> or directly under <structure>; everything below
    // searches from automat and so works for both.
    const pugi::xml_node automat =
        struktur.child("automaton") ? struktur.child("automaton") : struktur;
    // A building block whose inner machine has no states is a plain state (JFLAP 6.4 saves
    // every state so, and JFLAP runs such blocks as states); a block with a machine inside
    // is refused.
    std::map<std::string, std::size_t> jeMarke; // the states inside each tag's machine
    for (pugi::xml_node b : automat.children("block")) {
        // Adds up the states of a machine nested in the block itself and of the one its tag names,
        // which stands beside the block as an element called like the tag.
        std::size_t innen = 0;
        const std::string marke = Inhalt(b.child("tag"));
        for (const pugi::xml_node& k : b.children())
            if (std::string(k.name()) == "automaton" || std::string(k.name()) == "structure")
                innen += k.select_nodes(".//state|.//block").size();
        if (!marke.empty()) {
            // Several blocks may share a tag. Its states are counted only when the tag is new, and
            // later blocks take the stored number.
            auto [it, neu] = jeMarke.emplace(marke, 0);
            if (neu)
                for (const pugi::xml_node& k : automat.children(marke.c_str()))
                    it->second += k.select_nodes(".//state|.//block").size();
            innen += it->second;
        }
        if (innen > 0)
            throw EFormat(zeilen.Ort(b) + ": der Baustein \"" + b.attribute("name").value() +
                          "\" (<block>) haelt eine eigene Maschine mit " + std::to_string(innen) +
                          (innen == 1 ? " Zustand" : " Zustaenden") +
                          "; einen Baustein mit Inhalt kann diese Maschine nicht halten");
    }
    // The search goes to any depth, so the attribute is found on a transition as well as on its
    // parts.
    for (const pugi::xpath_node& b : automat.select_nodes(".//*[@tape]")) {
        if (std::string(b.node().attribute("tape").value()) != "1")
            throw EFormat(zeilen.Ort(b.node()) + ": tape=\"" + b.node().attribute("tape").value() +
                          "\" gehoert zu einer Maschine mit mehreren Baendern; hier hat eine "
                          "Maschine genau ein Band");
    }

    // The states, the initial one first.
    std::vector<pugi::xml_node> zustaende;
    // Serves both as the sign that an initial state was found and as the place named in the
    // message about a second one.
    std::optional<pugi::xml_node> start;
    std::map<std::string, pugi::xml_node> nachId;
    for (pugi::xml_node z : automat.children()) {
        if (std::string(z.name()) != "state" && std::string(z.name()) != "block")
            continue;
        const std::string id = z.attribute("id").value();
        if (id.empty())
            throw EFormat(zeilen.Ort(z) + ": dem Zustand fehlt seine id");
        // Transitions refer to states by id, so a repeated id would leave their target open;
        // emplace reports it by not inserting.
        if (!nachId.emplace(id, z).second)
            throw EFormat(zeilen.Ort(z) + ": die id \"" + id + "\" steht zweimal");
        if (z.child("initial")) {
            if (start)
                throw EFormat(zeilen.Ort(z) + ": zwei Startzustaende (auch " + zeilen.Ort(*start) +
                              ")");
            start = z;
        }
        zustaende.push_back(z);
    }
    if (!start)
        throw EFormat("Die JFLAP-Datei hat keinen Startzustand (<initial/>)");

    TAufbau aufbau(TFormat::Jflap);
    std::map<std::string, std::int32_t> nummer; // by id
    // Gives a state the next free number at the first call and does nothing at a second one. So
    // the start state can be registered alone and met again in the loop over all states: with q0,
    // q1, q2 in the file and q1 initial, Z0 is q1, Z1 is q0 and Z2 is q2.
    auto anmelden = [&](const pugi::xml_node& z) {
        const std::string id = z.attribute("id").value();
        if (nummer.count(id))
            return;
        // The builder numbers by name; JFLAP's names need not be unique, its ids are.
        // A state without a name is called as JFLAP calls new states, "q" and its id.
        const std::string name =
            *z.attribute("name").value() ? z.attribute("name").value() : "q" + id;
        // The count is read before the state is added, when it still equals the new state's
        // number. The name replaced two lines below is the last one in the list, so no other state
        // may be added in between.
        nummer[id] = aufbau.AnzahlZustaende();
        aufbau.Zustand("\x01" + id); // a key no name can have
        aufbau.Import().Namen.back() = name;
        // JFLAP's drawing: the state's place, kept when both numbers read.
        const pugi::xml_node x = z.child("x");
        const pugi::xml_node y = z.child("y");
        double px = 0;
        double py = 0;
        // JflapSchreiben looks up these places by state number, so a drawing survives being read
        // and written again.
        if (x && y && Zahl(Inhalt(x), px) && Zahl(Inhalt(y), py))
            aufbau.Import().Orte[nummer[id]] = {px, py};
        if (z.child("final"))
            aufbau.Import().Annehmend.push_back(nummer[id]);
        // The place in JFLAP's drawing, for the diagram.
        double wx = 0, wy = 0;
        if (Zahl(Inhalt(z.child("x")), wx) && Zahl(Inhalt(z.child("y")), wy))
            aufbau.Import().Positionen.push_back({nummer[id], wx, wy});
    };
    anmelden(*start);
    for (const pugi::xml_node& z : zustaende)
        anmelden(z);

    // JFLAP's blank is the empty symbol or "□"; "!" alone is every symbol but the blank.
    // A space is a symbol of its own there: it becomes a character the file does not use.
    const std::string kasten = "\xE2\x96\xA1";
    std::set<char> benutzt;
    bool raum = false;
    for (pugi::xml_node t : automat.children("transition"))
        for (const char* teil : {"read", "write"}) {
            // Symbols are noted as single bytes. A UTF-8 pair is put together to its code: "ä" is
            // C3 A4, so 3 * 64 + 36 = 228, which is E4.
            const std::string x = t.child(teil).text().get();
            if (x == " " || x == "! ")
                raum = true;
            else if (x.size() == 1)
                benutzt.insert(x[0]);
            else if (x.size() == 2 && x[0] == '!')
                benutzt.insert(x[1]);
            else if (x.size() == 2 && static_cast<unsigned char>(x[0]) >= 0xC2)
                benutzt.insert(static_cast<char>(((x[0] & 0x1F) << 6) | (x[1] & 0x3F)));
        }
    char fuerRaum = 0;
    if (raum) {
        // Takes the first of these characters that no transition uses; if all four are taken the
        // file is refused, because a shared character would merge two different symbols.
        for (const char c : {'\xB7', '\xA0', '\xAC', '\xA6'})
            if (!benutzt.count(c)) {
                fuerRaum = c;
                break;
            }
        if (fuerRaum == 0)
            throw EFormat("Die JFLAP-Datei liest das Leerzeichen als eigenes Zeichen neben dem "
                          "leeren Feld, und jedes Ersatzzeichen dafuer ist schon belegt");
        aufbau.Import().FuerLeerzeichen = fuerRaum;
        aufbau.Import().Meldungen.push_back(
            "Das Leerzeichen ist in JFLAP ein eigenes Zeichen neben dem leeren Feld; hier steht "
            "dafuer " +
            ZeichenFuerMeldung(fuerRaum));
    }
    // Translates one symbol of the file into one character of the tape. fuerRaum is not 0 when a
    // lone space arrives here, because the first pass has looked for " " and "! " in the same
    // elements.
    auto symbol = [&](const std::string& text, const std::string& ort) {
        if (text.empty() || text == kasten)
            return ' ';
        if (text == " ")
            return fuerRaum;
        return aufbau.Symbol(text, ort);
    };

    std::vector<TUebergang> uebergaenge;
    // The blank is in the alphabet from the start, even if no transition names it, since the head
    // can meet an empty cell and a wildcard has to cover that.
    std::set<char> alphabet = {' '};
    for (pugi::xml_node t : automat.children("transition")) {
        TUebergang u;
        u.ort = zeilen.Ort(t);
        auto zustand = [&](const char* teil) {
            const pugi::xml_node k = t.child(teil);
            const std::string id = Inhalt(k);
            // The id is looked up with count first: the index operator alone would add an unknown
            // id with number 0 and send the transition to the start state.
            if (!k || !nummer.count(id))
                throw EFormat(u.ort + ": <" + teil + "> nennt keinen Zustand der Datei (\"" + id +
                              "\")");
            return nummer[id];
        };
        u.von = zustand("from");
        u.nach = zustand("to");
        const pugi::xml_node lesen = t.child("read");
        const pugi::xml_node schreiben = t.child("write");
        if (!lesen || !schreiben || !t.child("move"))
            throw EFormat(u.ort + ": einem Uebergang fehlt <read>, <write> oder <move>");
        // Symbols are taken as they stand (a blank is a symbol); only an empty element is
        // JFLAP's blank.
        const std::string r = lesen.text().get();
        const std::string ortLesen = zeilen.Ort(lesen);
        if (r == "~") {
            u.art = TUebergang::Jedes;
        } else if (!r.empty() && r[0] == '!') {
            // For "!" alone the rest is empty and symbol makes it the blank; for "!a" it is a. The
            // symbol left out joins the alphabet too, as other wildcards must cover it.
            u.art = TUebergang::AusserEinem;
            u.zeichen = symbol(r.substr(1), ortLesen);
            alphabet.insert(u.zeichen);
        } else {
            u.zeichen = symbol(r, ortLesen);
            alphabet.insert(u.zeichen);
        }
        // "~" leaves neu empty, so that each instruction made from this transition later writes
        // back the symbol it has read.
        const std::string w = schreiben.text().get();
        if (w != "~") {
            u.neu = symbol(w, zeilen.Ort(schreiben));
            alphabet.insert(*u.neu);
        }
        const std::string m = Inhalt(t.child("move"));
        // JFLAP's S only keeps the head in place, which is N here. Passing on the letter S would
        // make the machine halt, as the writer's handling of S below shows.
        if (m == "L" || m == "R")
            u.bewegung = m[0];
        else if (m == "S")
            u.bewegung = 'N';
        else
            throw EFormat(zeilen.Ort(t.child("move")) + ": die Richtung ist L, R oder S, nicht \"" +
                          m + "\"");
        uebergaenge.push_back(u);
    }
    // JFLAP halts as soon as it enters a final state: their transitions never run.
    std::set<std::int32_t> endzustaende(aufbau.Import().Annehmend.begin(),
                                        aufbau.Import().Annehmend.end());
    std::string weggelassen;
    std::size_t anzahlWeg = 0;
    // Runs after the alphabet is complete, so symbols that occur only in dropped transitions still
    // count for the wildcards, and before the instructions are made. The predicate also gathers
    // the places for the note.
    std::erase_if(uebergaenge, [&](const TUebergang& u) {
        if (!endzustaende.count(u.von))
            return false;
        weggelassen += (weggelassen.empty() ? "" : ", ") + u.ort;
        ++anzahlWeg;
        return true;
    });
    if (anzahlWeg > 0)
        aufbau.Import().Meldungen.push_back(
            std::string(anzahlWeg == 1 ? "Der Uebergang" : "Die Uebergaenge") + " aus " +
            (anzahlWeg == 1 ? "einem Endzustand (" : "Endzustaenden (") + weggelassen + ") " +
            (anzahlWeg == 1 ? "ist" : "sind") +
            " weggelassen: JFLAP haelt, sobald es einen Endzustand erreicht");
    bool ausgeschrieben = false;
    // With the alphabet blank, a, b, a "~" becomes three instructions and "!a" two, for the blank
    // and b. If neu is empty, each of them writes its own c.
    for (const TUebergang& u : uebergaenge) {
        if (u.art == TUebergang::Genau) {
            aufbau.Befehl(u.von, u.zeichen, u.neu.value_or(u.zeichen), u.bewegung, u.nach, false,
                          u.ort);
            continue;
        }
        ausgeschrieben = true;
        for (char c : alphabet)
            if (u.art == TUebergang::Jedes || c != u.zeichen)
                aufbau.Befehl(u.von, c, u.neu.value_or(c), u.bewegung, u.nach, false, u.ort);
    }
    if (ausgeschrieben) {
        std::string liste;
        // The blank is shown as "_", since a space could not be seen in a list separated by
        // spaces.
        for (char c : alphabet)
            liste += (liste.empty() ? "" : " ") + (c == ' ' ? std::string("_") : ZeichenUtf8(c));
        aufbau.Import().Meldungen.push_back(
            "\"~\" und \"!\" sind fuer die Zeichen der Datei ausgeschrieben: " + liste +
            "; ein anderes Zeichen auf dem Band findet keinen Befehl");
    }
    return aufbau.Fertig();
}

TExport JflapSchreiben(const TMaschine& maschine, const TImport* import) {
    const TSicht sicht(maschine, import);
    TExport ergebnis;
    const char fuerRaum =
        import && import->Format == TFormat::Jflap ? import->FuerLeerzeichen : char(0);
    auto zeichen = [&](char c, std::size_t i) {
        if (c == ' ')
            return std::string();
        if (fuerRaum != 0 && c == fuerRaum)
            return std::string(" ");
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '~')
            throw EFormat(sicht.Ort(i) + ": eine JFLAP-Datei kann " + ZeichenFuerMeldung(c) +
                          " nicht als Zeichen halten");
        if (c == '!')
            throw EFormat(sicht.Ort(i) +
                          ": eine JFLAP-Datei kann '!' nicht als Zeichen halten: JFLAP liest "
                          "\"!\" als jedes Zeichen ausser dem leeren Feld");
        return ZeichenUtf8(c);
    };
    pugi::xml_document dok;
    auto deklaration = dok.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    deklaration.append_attribute("standalone") = "no";
    pugi::xml_node struktur = dok.append_child("structure");
    struktur.append_child("type").text() = "turing";
    pugi::xml_node automat = struktur.append_child("automaton");
    // States by their place in sicht.Zustaende; an S instruction's halting copies after them.
    std::map<std::int32_t, std::size_t> id;
    std::vector<std::pair<std::string, bool>> knoten; // name, final
    // A state's position in this list becomes its id in the file. The node at position 0 is marked
    // initial below, so the start state has to come first here.
    for (std::int32_t z : sicht.Zustaende) {
        id[z] = knoten.size();
        knoten.emplace_back(sicht.Namen.at(z), sicht.Annehmend.count(z) != 0);
    }
    std::map<std::int32_t, std::size_t> haltNach;
    std::vector<std::pair<const TBefehl*, std::size_t>> kanten;
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
        const TBefehl* b = sicht.Befehle[i];
        // Called only for the check, while i still names the right instruction. The loop that
        // writes the transitions passes 0 as the place and relies on every symbol having passed
        // here.
        zeichen(b->Zeichen, i);
        zeichen(b->NeuZeichen, i);
        if (b->Bewegung != 'L' && b->Bewegung != 'R' && b->Bewegung != 'N' && b->Bewegung != 'S')
            throw EFormat(sicht.Ort(i) + ": die Kopfbewegung " + ZeichenFuerMeldung(b->Bewegung) +
                          " gibt es in JFLAP nicht");
        std::size_t nach = id.at(b->FolgeZustand);
        // An S into a state without instructions halts in that state itself.
        if (b->Bewegung == 'S' && sicht.MitBefehlen.count(b->FolgeZustand)) {
            // JFLAP's S does not halt, so a halting S leads to a copy of the target without
            // transitions. With three states, the first S into Z1 adds node 3, and a second one
            // finds it again and goes there too. The copy accepts if its state does.
            const auto [it, neu] = haltNach.emplace(b->FolgeZustand, knoten.size());
            if (neu)
                knoten.emplace_back(sicht.Namen.at(b->FolgeZustand) + " (Halt)",
                                    sicht.Annehmend.count(b->FolgeZustand) != 0);
            nach = it->second;
        }
        kanten.emplace_back(b, nach);
    }
    // Without a stored place the nodes stand in rows of six, 120 apart: k = 7 is column 1 of row
    // 1, at x = 220 and y = 220.
    for (std::size_t k = 0; k < knoten.size(); ++k) {
        pugi::xml_node s = automat.append_child("state");
        s.append_attribute("id") = std::to_string(k).c_str();
        s.append_attribute("name") = knoten[k].first.c_str();
        // The drawing's places; else rows of states, for JFLAP's drawing. A halting copy
        // stands below its state.
        std::pair<double, double> ort{100.0 + 120.0 * static_cast<double>(k % 6),
                                      100.0 + 120.0 * static_cast<double>(k / 6)};
        // Searches from the node's number back to its state, because Orte is ordered by state. A
        // state missing there keeps its place in the rows.
        if (import)
            for (const auto& [z, nr] : id)
                if (nr == k) {
                    if (const auto i = import->Orte.find(z); i != import->Orte.end())
                        ort = i->second;
                }
        if (import)
            for (const auto& [z, nr] : haltNach)
                if (nr == k) {
                    if (const auto i = import->Orte.find(z); i != import->Orte.end())
                        ort = {i->second.first, i->second.second + 80};
                }
        s.append_child("x").text() = ZahlText(ort.first).c_str();
        s.append_child("y").text() = ZahlText(ort.second).c_str();
        if (k == 0)
            s.append_child("initial");
        if (knoten[k].second)
            s.append_child("final");
    }
    for (const auto& [b, nach] : kanten) {
        pugi::xml_node t = automat.append_child("transition");
        t.append_child("from").text() = std::to_string(id.at(b->Zustand)).c_str();
        t.append_child("to").text() = std::to_string(nach).c_str();
        const std::string r = zeichen(b->Zeichen, 0);
        const std::string w = zeichen(b->NeuZeichen, 0);
        pugi::xml_node lesen = t.append_child("read");
        // An empty element is how the reader recognises the blank, so no text is set; a space, in
        // contrast, is written as text.
        if (!r.empty())
            lesen.text() = r.c_str();
        pugi::xml_node schreiben = t.append_child("write");
        if (!w.empty())
            schreiben.text() = w.c_str();
        // N and S both become JFLAP's S; the halting of an S is already contained in the node that
        // nach points to.
        const char bewegung = b->Bewegung == 'L' || b->Bewegung == 'R' ? b->Bewegung : 'S';
        t.append_child("move").text() = std::string(1, bewegung).c_str();
    }
    std::ostringstream aus;
    dok.save(aus, "\t", pugi::format_default, pugi::encoding_utf8);
    ergebnis.Text = aus.str();
    // From here on the result only lists what the file does not hold. Such losses do not stop the
    // export, unlike the symbols and moves refused above.
    if (const std::string h = sicht.Haltepunkte(); !h.empty())
        ergebnis.Ausgelassen.push_back(h);
    if (!haltNach.empty())
        ergebnis.Ausgelassen.push_back(
            "das Halten mit S: die Maschine haelt dort in einem eigenen Zustand \"... (Halt)\"");
    if (!sicht.Ablehnend.empty())
        ergebnis.Ausgelassen.push_back("welche Zustaende ablehnen (JFLAP kennt nur Endzustaende)");
    if (sicht.BandBeschrieben())
        ergebnis.Ausgelassen.push_back("das Band (eine JFLAP-Datei haelt nur die Maschine)");
    return ergebnis;
}
