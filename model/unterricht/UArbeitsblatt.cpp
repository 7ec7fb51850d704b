/*
 * Works out the contents and page breaks of a machine's printed sheet without drawing anything.
 * ArbeitsblattMachen gathers the heading, the tape cells around the head and the note that may
 * replace the diagram, then shares the list out over pages and places the grid either from the
 * first page or after the list. Heights and widths in sheet units are turned into whole numbers of
 * rows and columns, with at least one row a page. The remaining functions derive titles and file
 * names, translate the choice of table, and pick the machine to print.
 */
#include "model/unterricht/UArbeitsblatt.h"

#include "model/lauf/UVerlauf.h"
#include "model/maschine/UBefehl.h"
#include "model/unterricht/UDiagramm.h"

#include <algorithm>

std::vector<TBlattSeite> BlattAufteilen(std::size_t n, std::size_t erste, std::size_t folgende) {
    // A height of 0 would never move anfang forward, and the loop below would not end.
    erste = std::max<std::size_t>(erste, 1);
    folgende = std::max<std::size_t>(folgende, 1);
    std::vector<TBlattSeite> seiten(1);
    if (n == 0)
        return seiten;
    if (n <= erste) {
        seiten[0].Spalten.push_back({0, n});
        return seiten;
    }
    std::size_t anfang = 0;
    std::size_t hoehe = erste;
    while (anfang < n) {
        if (!seiten.back().Spalten.empty() && seiten.back().Spalten.size() == 2) {
            seiten.emplace_back();
            hoehe = folgende;
        }
        const std::size_t ende = std::min(n, anfang + hoehe);
        seiten.back().Spalten.push_back({anfang, ende});
        anfang = ende;
    }
    return seiten;
}

std::vector<std::string> BlattZeilen(const TTafel& tafel) {
    std::vector<std::string> zeilen;
    zeilen.reserve(static_cast<std::size_t>(tafel.Count()));
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        std::string zeile = AlsText(tafel.Befehl(i));
        while (!zeile.empty() && zeile.back() == ' ')
            zeile.pop_back();
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

namespace {

std::size_t LetzterTrenner(const std::string& pfad) {
#ifdef _WIN32
    // On other systems a backslash is an ordinary character of a file name and must not split it.
    return pfad.find_last_of("/\\");
#else
    return pfad.find_last_of('/');
#endif
}

} // namespace

std::string BlattTitel(const std::string& maschinenDatei) {
    const std::size_t trenner = LetzterTrenner(maschinenDatei);
    std::string name =
        trenner == std::string::npos ? maschinenDatei : maschinenDatei.substr(trenner + 1);
    // Also covers a path that ends in a separator, where nothing is left after the cut.
    return name.empty() ? std::string("neu.tm") : name;
}

std::string DateiVorschlag(const std::string& maschinenDatei, const std::string& endung) {
    const std::size_t trenner = LetzterTrenner(maschinenDatei);
    const std::string ordner =
        trenner == std::string::npos ? std::string() : maschinenDatei.substr(0, trenner + 1);
    std::string name = BlattTitel(maschinenDatei);
    // The ending goes in place of the last one; a name that is nothing but a dot-name
    // (".tm") keeps it as its stem.
    const std::size_t punkt = name.find_last_of('.');
    // The dot is searched in the name without its folder, so "/u.x/band" with "svg" gives
    // "/u.x/band.svg". Only the last ending goes: "a.b.tm" becomes "a.b.svg", while ".tm" becomes
    // ".tm.svg".
    if (punkt != std::string::npos && punkt > 0)
        name.erase(punkt);
    return ordner + name + "." + endung;
}

std::optional<TBlattTafel> BlattTafelAusWort(const std::string& wort) {
    const std::vector<std::string>& woerter = BlattTafelWoerter();
    const auto i = std::find(woerter.begin(), woerter.end(), wort);
    if (i == woerter.end())
        return std::nullopt;
    // The position in the list is the enum value, so the words must stay in the order of
    // TBlattTafel.
    return static_cast<TBlattTafel>(i - woerter.begin());
}

const std::vector<std::string>& BlattTafelWoerter() {
    static const std::vector<std::string> woerter{"liste", "gitter", "beides", "leer"};
    return woerter;
}

const std::vector<std::string>& BlattTafelNamen() {
    static const std::vector<std::string> namen{"Tafel als Liste", "Tafel als Gitter",
                                                "Liste und Gitter", "Leeres Gitter"};
    return namen;
}

TBlattGitter BlattGitter(const TZustandsgitter& gitter, bool leer, double oben, double folgeOben,
                         double unten) {
    TBlattGitter b;
    b.Texte = GitterTexte(gitter, GanzesGitter(gitter), leer);
    const auto zeilen = [&](double von) {
        // The heading row takes one row of the room.
        return static_cast<std::size_t>(std::max(1.0, (unten - von) / kBlattGitterZeile - 1));
    };
    const auto spalten =
        static_cast<std::size_t>((kBlattBreite - kBlattGitterKopf) / kBlattGitterZelle);
    // Texte includes the heading row and the heading column, so one is taken off each count to
    // leave the cells proper.
    b.Stuecke = GitterAufteilen(b.Texte.size() - 1, b.Texte.front().size() - 1, zeilen(oben),
                                zeilen(folgeOben), spalten);
    return b;
}

TArbeitsblatt ArbeitsblattMachen(const TMaschine& maschine, TBlattTafel tafel, double hoehe) {
    TArbeitsblatt a;
    const TBand& band = *maschine.Band;
    a.Kopfzeile = "Zustand Z" + std::to_string(maschine.Zustand) +
                  "     Tafel: " + std::to_string(maschine.Tafel->Count()) + " Befehle";
    a.BandTitel = "Band (Kopf auf Position " + std::to_string(band.Position()) + ")";
    a.Band.Position = band.Position();
    constexpr auto n = static_cast<std::size_t>(kBlattZellenJeSeite);
    const std::string_view links = band.LWortEnde(n);
    const std::string rechts = band.RWortAnfang(n);
    // Padding on the outer sides keeps the head at index 12 of 25 cells. With "ab" to its left, 10
    // blanks come first; with "c" to its right, 11 blanks follow.
    a.Band.Zellen = std::string(n - links.size(), ' ');
    a.Band.Zellen += links;
    a.Band.Zellen += band.Zeichen();
    a.Band.Zellen += rechts;
    a.Band.Zellen.append(n - rechts.size(), ' ');
    a.Band.MehrLinks = band.LWortLaenge() > n;
    a.Band.MehrRechts = band.RWortLaenge() > n;

    if (maschine.Tafel->Count() == 0) {
        a.DiagrammHinweis = "Die Tafel ist leer.";
    } else {
        // Only the nodes are counted here. Exactly kBlattHoechstensZustaende states are still
        // drawn; one more brings the note.
        const std::size_t zustaende = TDiagramm::AusTafel(*maschine.Tafel).Knoten.size();
        if (zustaende > kBlattHoechstensZustaende)
            a.DiagrammHinweis = std::to_string(zustaende) +
                                " Zustaende sind zu viele fuer ein Blatt: das Diagramm im "
                                "Fenster \"Diagramm\" als SVG speichern.";
    }

    const bool liste = tafel == TBlattTafel::Liste || tafel == TBlattTafel::Beides;
    if (liste)
        a.Zeilen = BlattZeilen(*maschine.Tafel);
    // On A4 the first page has room for 593 / 24, cut to 24 lines a column, and further pages for
    // 57.
    const auto platz = [](double oben, double unten) {
        return static_cast<std::size_t>(std::max(1.0, (unten - oben) / kBlattZeile));
    };
    a.Unten = hoehe - kBlattFussHoehe;
    // Without the list Zeilen is empty, and this still yields one page, the one that carries the
    // tape and the diagram.
    a.Seiten = BlattAufteilen(a.Zeilen.size(), platz(kBlattTafelOben, a.Unten),
                              platz(kBlattFolgeOben, a.Unten));
    a.Gesamt = a.Seiten.size();
    // The grid: in place of the list from the first page on, or after the list's pages.
    if (tafel != TBlattTafel::Liste) {
        std::string symbole(band.LWort());
        symbole += band.Zeichen();
        symbole += band.RWort();
        // Pages count from 0, so the number of list pages is the index of the page after them.
        // TafelOben then gives the grid the higher start of a further page.
        a.GitterAb = liste ? a.Seiten.size() : 0;
        a.Gitter = BlattGitter(TZustandsgitter(*maschine.Tafel, maschine.Zustand, symbole, false),
                               tafel == TBlattTafel::Leer, a.TafelOben(a.GitterAb), kBlattFolgeOben,
                               a.Unten);
        // Seite counts from the grid's own first page. With two list pages and a last piece on
        // Seite 1, the total is 2 + 1 + 1 = 4.
        a.Gesamt = std::max(a.Gesamt, a.GitterAb + a.Gitter->Stuecke.back().Seite + 1);
    }
    return a;
}

std::string BlattSeiteVon(std::size_t seite, std::size_t gesamt) {
    // The number is printed as given, so a caller with a page index from 0 has to add 1.
    return "Seite " + std::to_string(seite) + " von " + std::to_string(gesamt);
}

const TMaschine& BlattMaschine(const TMaschine& maschine, const TVerlauf& verlauf,
                               TMaschine& start) {
    // The result refers to one of the two arguments, so `start` must live as long as the result is
    // used.
    return verlauf.MaschineBei(maschine, 0, start) ? start : maschine;
}
