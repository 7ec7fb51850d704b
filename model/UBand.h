#pragma once
// The machine's tape with its read/write head.

#include <bitset>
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
class TBand {
public:
    /// A new tape: both words empty, a blank under the head, position 0.
    TBand();

    /// Replaces the three parts unchecked and sets the position to 0.
    void Setzen(std::string_view links, char zeichen, std::string_view rechts);
    /// Replaces the stored cells unchecked: `zellen` in tape order with the head on cell
    /// `kopf` (< zellen.size()) at position `position`. For loops that run on a plain copy
    /// of the cells and put them back.
    void ZellenSetzen(std::string_view zellen, std::size_t kopf, std::int32_t position);
    /// Moves the head one cell right (left); the word it moves towards grows by a blank when
    /// it is empty. Throws EIntOverflow when the position leaves the 32-bit range; the cells
    /// have moved by then.
    void Rechts();
    void Links();
    /// Moves the head to the target as cell-by-cell moves would, in one bulk move.
    /// Throws EIntOverflow before any move when target - Position does not fit in 32 bits,
    /// and EOutOfMemory, leaving the tape as it was, when the cells do not fit in memory.
    void GeheZu(std::int32_t ziel);
    /// Writes the symbol and moves as the command says (L, R; N and S stay), as far as the
    /// command is in Bewegungen(); any other command changes nothing at all.
    void Ausfuehren(char befehl, char zeichen) {
        if (!bewegungen_.test(static_cast<unsigned char>(befehl)))
            return;
        zeichen_ = zeichen;
        if (befehl == 'R')
            Rechts();
        else if (befehl == 'L')
            Links();
    }

    /// The cells left of the head, in tape order.
    std::string_view LWort() const { return links_; }
    /// The cells right of the head, in tape order (a copy: the word is stored reversed).
    std::string RWort() const;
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

    /// Writes the tape's four lines of the machine file (at most 100 cells on each side).
    void Speichern(TSchreibDatei& datei) const;
    /// Reads the four lines and takes them over only when all four were read; on a failure
    /// (EInOutError) the tape stays as it was.
    void Laden(TLeseDatei& datei);

private:
    std::string links_;           // tape order, the cell next to the head last
    std::string rechtsUmgekehrt_; // reversed tape order, the cell next to the head last
    char zeichen_ = ' ';
    std::int32_t position_ = 0;
    std::bitset<256> bewegungen_;
};
