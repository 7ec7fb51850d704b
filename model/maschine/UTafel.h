#pragma once
// The machine table: an ordered list of instructions that owns them.

#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBefehl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

/// The machine table. Each instruction has the key Zustand * 1000 + code of Zeichen; keys
/// exist for the states -2147483 to 2147483 only, and computing one for another state
/// throws EIntOverflow. A table built with Einfuegen is in ascending key order with every key
/// once; a loaded table keeps the file's order and may repeat keys, and then the last entry
/// of a key counts.
///
/// Lookups behave as a full scan computing every key would (including the EIntOverflow of
/// a table holding an entry without a key) but answer from a directory of keys that is
/// rebuilt after every change of the list. Entries are handed out read-only, so that no key
/// can change behind the directory's back: an instruction is changed by inserting its new
/// version with Einfuegen.
class TTafel {
public:
    TTafel() : stand_(NaechsterStand()) {}
    TTafel(const TTafel&) = delete;
    TTafel& operator=(const TTafel&) = delete;

    std::int32_t Count() const { return static_cast<std::int32_t>(eintraege_.size()); }
    /// The change count: grows with every change of the list. The history and the
    /// endless-run detector compare it to see that the table is still the one they watched.
    /// Its values are unique across all tables of the program (a new table and every change
    /// take the next value of one program-wide count), so that a table that takes another's
    /// place never shows the other's count.
    std::uint64_t Stand() const { return stand_; }
    /// Zustand * 1000 + code (0 to 255); throws EIntOverflow outside -2147483..2147483.
    static std::int32_t Schluessel(std::int32_t zustand, char zeichen) {
        return Pruef::Plus(Pruef::Mal(zustand, 1000),
                           static_cast<std::int32_t>(static_cast<unsigned char>(zeichen)));
    }
    static std::int32_t BefehlSchluessel(const TBefehl& befehl) {
        return Schluessel(befehl.Zustand, befehl.Zeichen);
    }
    /// The entry at the index, read-only; nullptr when the index is out of range. It stays the
    /// table's and is valid until the entry is removed.
    const TBefehl* Befehl(std::int32_t index) const {
        return index >= 0 && index < Count() ? eintraege_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
    }
    /// Inserts in key order in place of the last entry with the same key (which is freed).
    /// On an empty table it just appends. Throws EIntOverflow before any change when a key
    /// cannot be computed; the instruction then stays with the caller, untouched.
    void Einfuegen(std::unique_ptr<TBefehl>& befehl);
    void Einfuegen(std::unique_ptr<TBefehl>&& befehl) { Einfuegen(befehl); }
    /// The last entry with the key of the pair, read-only; nullptr when there is none or the
    /// table is empty. Throws EIntOverflow on a non-empty table when the pair or any entry has
    /// no key.
    const TBefehl* Suchen(std::int32_t zustand, char zeichen) const {
        return Befehl(IndexVon(zustand, zeichen));
    }
    /// As Suchen, the index; -1 when there is none.
    std::int32_t IndexVon(std::int32_t zustand, char zeichen) const {
        if (eintraege_.empty())
            return -1;
        if (!verzeichnisGueltig_)
            VerzeichnisAufbauen();
        if (ohneSchluessel_ > 0)
            throw EIntOverflow();
        const auto abstand =
            static_cast<std::uint32_t>(zustand) - static_cast<std::uint32_t>(minZustand_);
        if (abstand < spanne_)
            return dicht_[abstand * 256u + static_cast<unsigned char>(zeichen)];
        return IndexAusserhalb(zustand, zeichen);
    }
    /// Removes and frees the entry at the index; an index out of range does nothing.
    void Entfernen(std::int32_t index);
    /// Removes and frees every entry, the last first.
    void Leeren();
    /// Appends at the end, as a machine file fills the table (no order, no replacement).
    void Anhaengen(std::unique_ptr<TBefehl> befehl);
    /// Puts the instruction at the index (clamped to 0..Count), without order or replacement:
    /// an undo puts an entry back exactly where it stood.
    void EinsetzenBei(std::int32_t index, std::unique_ptr<TBefehl> befehl);
    /// Exchanges the entries of two tables.
    void Tauschen(TTafel& andere) noexcept;

    /// Writes every entry in table order.
    void Speichern(TSchreibDatei& datei) const;
    /// Appends the instructions that follow in the file, until its end. On EInOutError no
    /// entry is appended.
    void Laden(TLeseDatei& datei);

private:
    static std::uint64_t NaechsterStand();
    void Geaendert() {
        verzeichnisGueltig_ = false;
        stand_ = NaechsterStand();
    }
    void VerzeichnisAufbauen() const;
    std::int32_t IndexAusserhalb(std::int32_t zustand, char zeichen) const;

    std::vector<std::unique_ptr<TBefehl>> eintraege_;
    std::uint64_t stand_;

    // Directory of keys: for the states minZustand_ .. minZustand_ + spanne_ - 1 a dense
    // array of 256 indices per state; beyond that span (a table spread over many states)
    // a hash map of key to index.
    mutable bool verzeichnisGueltig_ = false;
    mutable std::int32_t ohneSchluessel_ = 0;
    mutable std::int32_t minZustand_ = 0;
    mutable std::uint32_t spanne_ = 0;
    mutable std::vector<std::int32_t> dicht_;
    mutable std::unordered_map<std::int32_t, std::int32_t> duenn_;
};
