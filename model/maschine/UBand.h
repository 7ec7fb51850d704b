#pragma once
// The machine's tape with its read/write head.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TLeseDatei;
class TSchreibDatei;

/// The tape: the cells left of the head (LWort, nearest last), the cell under the head
/// (Zeichen) and the cells right of the head (RWort, nearest first); every cell beyond is
/// blank. Moves never trim the stored stretch. A head move costs O(1) amortised whatever the
/// length of the words: the right word is kept reversed, so both words grow and shrink at
/// the end that faces the head.
///
/// The stored stretch (LWort, the head cell and RWort) holds at most MaxZellen cells: a move,
/// a bulk move or a load that would make it longer throws EOutOfMemory before anything
/// changes. Running out of memory while a word grows throws the same, also before any change.
class TBand {
public:
    /// The most cells the stored stretch may hold: 2^28 (256 MiB of cells).
    static constexpr std::size_t MaxZellen = std::size_t{1} << 28;

    /// A new tape: both words empty, a blank under the head, position 0.
    TBand();
    /// A copy holds the same cells and the same change count.
    TBand(const TBand&) = default;
    TBand(TBand&&) noexcept = default;
    /// Assigning another tape is a change: the change count grows past both counts.
    TBand& operator=(const TBand& andere);
    TBand& operator=(TBand&& andere) noexcept;

    /// The change count: grows with every change that is not a step (Setzen, GeheZu, Rechts,
    /// Links, Laden, assignment, Geaendert, a move that fails at the end of the position
    /// range after the cells moved), never with a step (Ausfuehren, the fast loops putting
    /// back their cells with ZellenSetzen, Zuruecknehmen). The history and the endless-run detector
    /// compare it to see that the tape is still the one whose steps they watched.
    std::uint64_t Stand() const { return stand_; }
    /// Counts a change made through a step's moves outside a step.
    void Geaendert() { ++stand_; }

    /// Replaces the three parts unchecked and sets the position to 0.
    void Setzen(std::string_view links, char zeichen, std::string_view rechts);
    /// Replaces the stored cells unchecked: `zellen` in tape order with the head on cell
    /// `kopf` (< zellen.size()) at position `position`. For loops that run on a plain copy
    /// of the cells and put them back: it does not count as a change (Stand), so that the
    /// history and the detector that those loops keep up to date go on.
    void ZellenSetzen(std::string_view zellen, std::size_t kopf, std::int32_t position);
    /// Undoes one step that read `gelesen` and moved the head by `richtung` (-1, 0, 1),
    /// making the stored stretch one cell longer when `gewachsen`: the head goes back and
    /// the cell gets `gelesen` again, and a cell the step added goes. Only for the history,
    /// with the record of the last step.
    void Zuruecknehmen(int richtung, bool gewachsen, char gelesen);
    /// Moves the head one cell right (left); the word it moves towards grows by a blank when
    /// it is empty. Throws EIntOverflow when the position leaves the 32-bit range; the cells
    /// have moved by then. Throws EOutOfMemory, with nothing changed, when the stretch would
    /// pass MaxZellen or the word cannot grow.
    /// These are no step: they count as a change (Stand).
    void Rechts() {
        RechtsMit(zeichen_);
        ++stand_;
    }
    void Links() {
        LinksMit(zeichen_);
        ++stand_;
    }
    /// Moves the head to the target as cell-by-cell moves would, in one bulk move.
    /// Throws EIntOverflow before any move when target - Position does not fit in 32 bits,
    /// and EOutOfMemory, leaving the tape as it was, when the stretch would pass MaxZellen or
    /// the cells do not fit in memory.
    void GeheZu(std::int32_t ziel);
    /// A step's write and move: writes the symbol and moves as the command says (L, R; N and
    /// S stay), as far as the command is in Bewegungen(); any other command changes nothing
    /// at all. It does not count as a change (Stand): outside a step of the machine, call
    /// Geaendert after it. A move that
    /// fails for lack of room (EOutOfMemory) leaves the head cell unwritten: room is made
    /// before anything changes.
    void Ausfuehren(char befehl, char zeichen) {
        if (!bewegungen_.test(static_cast<unsigned char>(befehl)))
            return;
        if (befehl == 'R')
            RechtsMit(zeichen);
        else if (befehl == 'L')
            LinksMit(zeichen);
        else
            zeichen_ = zeichen;
    }

    /// The cells left of the head, in tape order.
    std::string_view LWort() const { return links_; }
    /// The cells right of the head, in tape order (a copy: the word is stored reversed).
    std::string RWort() const;
    /// The cells right of the head back to front, the farthest first and the cell next to
    /// the head last, as they are stored (no copy).
    std::string_view RWortUmgekehrt() const { return rechtsUmgekehrt_; }
    /// The last n cells of LWort (all when shorter), in tape order.
    std::string_view LWortEnde(std::size_t n) const;
    /// The first n cells of RWort (all when shorter), in tape order.
    std::string RWortAnfang(std::size_t n) const;
    std::size_t LWortLaenge() const { return links_.size(); }
    std::size_t RWortLaenge() const { return rechtsUmgekehrt_.size(); }
    char Zeichen() const { return zeichen_; }
    std::int32_t Position() const { return position_; }
    /// The head commands the tape acts on: exactly L, N, R and S.
    const std::bitset<256>& Bewegungen() const { return bewegungen_; }

    /// Writes the tape's four lines of the machine file, both words whole.
    void Speichern(TSchreibDatei& datei) const;
    /// Reads the four lines and takes them over only when all four were read; on a failure
    /// the tape stays as it was: EInOutError, or EOutOfMemory for a stretch longer than
    /// MaxZellen (found before more than MaxZellen cells are read).
    void Laden(TLeseDatei& datei);

private:
    // A move right (left) with `geschrieben` in the head cell as it leaves it.
    void RechtsMit(char geschrieben);
    void LinksMit(char geschrieben);

    std::string links_;           // tape order, the cell next to the head last
    std::string rechtsUmgekehrt_; // reversed tape order, the cell next to the head last
    char zeichen_ = ' ';
    std::int32_t position_ = 0;
    std::bitset<256> bewegungen_;
    std::uint64_t stand_ = 0;
};
