#pragma once
// The tape over time: the configurations of the history's steps as rows of cells, kept as a
// bounded sample of the run, and any stretch of it replayed exactly from the history.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBand;
class TMaschine;
class TVerlauf;

/// The colour of a symbol in the picture, the same for a symbol in every machine: 0 for the
/// blank, 1 to 255 for the others (the most common symbols of teaching machines first).
int Farbindex(char zeichen);

/// One row of a stretch: the machine after `n` steps of the history.
struct TBildZeile {
    std::int64_t n = 0;
    std::int32_t zustand = 0;
    std::int32_t kopf = 0; // the head's position
};

/// A stretch of the run as rows and columns: row y is the machine after von + y *
/// schritteJeZeile steps, column x the cell at position links + x * zellenJeSpalte.
struct TAusschnitt {
    std::int64_t von = 0;
    std::int64_t schritteJeZeile = 1;
    std::int64_t links = 0;
    std::int64_t zellenJeSpalte = 1;
    std::int32_t spalten = 0;
    /// Replayed step by step from the history (every row and cell exactly as it was);
    /// false when it was taken from the sample (rows and cells of the nearest sampled ones).
    bool genau = false;
    std::vector<TBildZeile> zeilen;
    /// zeilen.size() * spalten symbols, row after row.
    std::string zellen;

    char Zelle(std::size_t zeile, std::int32_t spalte) const {
        return zellen[zeile * static_cast<std::size_t>(spalten) + static_cast<std::size_t>(spalte)];
    }
};

/// The picture of a run: follows a history (TVerlauf) from its beginning and keeps a sample
/// of its configurations, every `Zeilenabstand()` steps a row of every `Spaltenabstand()`-th
/// cell of the tape's stored cells. Both spacings are powers of two that double when the
/// sample would pass kHoechstZeilen rows or kHoechstSpalten columns, so that it never takes
/// more than about 16 MB, however long or wide the run. A stretch finer than the sample is
/// replayed from the history's checkpoints (Ausschnitt).
class TBandverlauf {
public:
    static constexpr std::size_t kHoechstZeilen = 2048;
    static constexpr std::int64_t kHoechstSpalten = 8192;
    /// A stretch is replayed exactly only up to this many steps from its checkpoint.
    static constexpr std::int64_t kHoechstNachspielen = std::int64_t{1} << 23;

    /// Brings the sample up to the end of the history with the machine at its end: after one
    /// more step it takes the row from the machine when one is due; after a step back it
    /// drops the rows past the end; when the history has begun afresh it starts afresh; any
    /// other gap it replays from the history. Throws what a replayed step throws.
    void Nachfuehren(const TVerlauf& verlauf, const TMaschine& maschine);
    /// Nachfuehren in bounded pieces, for a window that must keep answering: replays at most
    /// `schritte` steps of the history (from its checkpoints on) and returns true when the sample
    /// covers the history's end, false while a replay goes on (Aufbau() tells how far). Each call
    /// takes the history as it is then: after more steps it replays on to the new end, after a step
    /// back it drops the rows past it, a history begun afresh starts the sample afresh, a changed
    /// table ends the replay. The rows are the same as Nachfuehren's in one call.
    bool NachfuehrenHoechstens(const TVerlauf& verlauf, const TMaschine& maschine,
                               std::int64_t schritte);
    /// While a replay goes on: the steps replayed and the steps to replay in all (the history's
    /// end at the last call). {0, 0} when none goes on.
    struct TAufbau {
        std::int64_t getan = 0;
        std::int64_t gesamt = 0;
    };
    TAufbau Aufbau() const;
    /// Forgets everything (the next Nachfuehren replays the history from its beginning).
    void Leeren();

    TBandverlauf();
    ~TBandverlauf();
    TBandverlauf(const TBandverlauf&) = delete;
    TBandverlauf& operator=(const TBandverlauf&) = delete;

    /// The steps of the history the sample covers (rows up to this step are taken).
    std::int64_t Spitze() const { return spitze_; }
    std::int64_t Zeilenabstand() const { return zeilenAbstand_; }
    std::int64_t Spaltenabstand() const { return spaltenAbstand_; }
    std::size_t Zeilen() const { return zeilen_.size(); }
    /// The bytes the sample holds.
    std::size_t Speicher() const;

    /// The stretch from step `von` to `bis` (clipped to 0 .. the history's end) over the cells
    /// `links` to `rechts`, with at most `hoehe` rows and `breite` columns: steps and cells
    /// are grouped as far as needed (beyond the sample's spacings in whole multiples of them),
    /// and the stretch's start is rounded down to a whole group. Replayed exactly when the sample
    /// is coarser than the groups and the replay is short enough; otherwise from the sample. Empty
    /// when the sample does not follow the history (call Nachfuehren first). Throws what a replayed
    /// step throws.
    TAusschnitt Ausschnitt(const TVerlauf& verlauf, const TMaschine& maschine, std::int64_t von,
                           std::int64_t bis, std::int64_t links, std::int64_t rechts,
                           std::int32_t hoehe, std::int32_t breite) const;

    /// For the fast run, which takes its rows itself: true when the sample covers the
    /// history up to its end, so that the run's steps continue it.
    bool Folgt(const TVerlauf& verlauf) const;
    /// The step of the history at which the next row is due.
    std::int64_t NaechsteZeile() const { return (spitze_ / zeilenAbstand_ + 1) * zeilenAbstand_; }
    /// Takes the row of step n (NaechsteZeile()) from a plain copy of the stored cells, the
    /// first at position `erste`.
    void Aufnehmen(std::int64_t n, std::string_view zellen, std::int64_t erste, std::int32_t kopf,
                   std::int32_t zustand);
    /// After the fast run's steps: the sample covers the history up to step n.
    void SpitzeSetzen(std::int64_t n) { spitze_ = n; }

private:
    struct TZeile {
        std::int64_t n = 0;
        std::int32_t zustand = 0;
        std::int32_t kopf = 0;
        std::int64_t anfang = 0; // position of the first kept cell, a multiple of the spacing
        std::string zellen;      // every Spaltenabstand()-th cell from anfang
        char Zelle(std::int64_t position, std::int64_t abstand) const;
    };

    void Neu(const TVerlauf& verlauf, const TMaschine& maschine);
    TZeile NeueZeile(std::int64_t n, std::int32_t zustand, std::int32_t kopf, std::int64_t anfang);
    void AusBand(std::int64_t n, const TBand& band, std::int32_t zustand);
    void ZeilenAusduennen();
    void SpaltenAusduennen();
    bool Nachholen(const TVerlauf& verlauf, const TMaschine& maschine, std::int64_t schritte);
    const TZeile* ZeileBei(std::int64_t n) const;

    std::vector<TZeile> zeilen_;    // ascending n, one every zeilenAbstand_ steps from 0
    std::vector<std::string> frei_; // the cells of dropped rows, for new rows
    std::int64_t zeilenAbstand_ = 1;
    std::int64_t spaltenAbstand_ = 1;
    std::int64_t spitze_ = -1; // -1: nothing taken yet
    std::uint64_t beginn_ = 0;
    const void* verlauf_ = nullptr;
    std::size_t bytes_ = 0;
    // The replay under way (NachfuehrenHoechstens): the replayed machine and how far it is.
    struct TNachbau;
    std::unique_ptr<TNachbau> nachbau_;
};
