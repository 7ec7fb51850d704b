#pragma once
// The list of changes made by hand, to undo and redo them: an instruction taken over or
// deleted, a tape taken over. Steps are no changes ("Schritt zurueck" undoes those).

#include "model/maschine/UBand.h"
#include "model/maschine/UBefehl.h"
#include "model/maschine/UMaschine.h"
#include "model/maschine/UTafel.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One change by hand that can undo and redo itself on the objects it was made on.
class TAenderung {
public:
    virtual ~TAenderung() = default;
    virtual void Rueckgaengig() = 0;
    virtual void Wiederholen() = 0;
    /// Bytes the change keeps, so that the list stays bounded in memory too.
    virtual std::size_t Groesse() const = 0;
    /// What the change was, in German ("Befehl Z1 a : b R Z2 uebernommen").
    virtual std::string Text() const = 0;
    /// Whether undoing or redoing it moves the machine's start (the history starts afresh):
    /// every change but the delay's.
    virtual bool Neubeginn() const { return true; }
};

/// A change of one table key: the entry that stood at altIndex (none when the key was new)
/// and the one at neuIndex afterwards (none when the key was deleted). The table's own order
/// is kept, also for a table in file order.
class TTafelAenderung : public TAenderung {
public:
    TTafelAenderung(std::shared_ptr<TTafel> tafel, std::optional<TBefehl> alt,
                    std::int32_t altIndex, std::optional<TBefehl> neu, std::int32_t neuIndex);
    void Rueckgaengig() override;
    void Wiederholen() override;
    std::size_t Groesse() const override { return sizeof(*this); }
    std::string Text() const override;

private:
    std::shared_ptr<TTafel> tafel_;
    std::optional<TBefehl> alt_;
    std::int32_t altIndex_;
    std::optional<TBefehl> neu_;
    std::int32_t neuIndex_;
};

/// A tape replaced as a whole (the tape editor's "Uebernehmen"): both versions are kept and
/// put back into the same tape object, so that windows bound to it stay bound.
class TBandAenderung : public TAenderung {
public:
    TBandAenderung(std::shared_ptr<TBand> band, TBand vorher, TBand nachher);
    void Rueckgaengig() override;
    void Wiederholen() override;
    std::size_t Groesse() const override;
    std::string Text() const override { return "Band uebernommen"; }

private:
    std::shared_ptr<TBand> band_;
    TBand vorher_;
    TBand nachher_;
};

/// A number typed into a field of the main window: the state, the head's position or the
/// delay. Undo and redo set only that number (the head goes there with GeheZu), so the steps
/// made since stay as they are.
class TZahlAenderung : public TAenderung {
public:
    enum class TArt { Zustand, Position, Warten };
    TZahlAenderung(std::shared_ptr<TMaschine> maschine, TArt art, std::int32_t vorher,
                   std::int32_t nachher)
        : maschine_(std::move(maschine)), art_(art), vorher_(vorher), nachher_(nachher) {}
    void Rueckgaengig() override { Setzen(vorher_); }
    void Wiederholen() override { Setzen(nachher_); }
    std::size_t Groesse() const override { return sizeof(*this); }
    std::string Text() const override;
    bool Neubeginn() const override { return art_ != TArt::Warten; }

private:
    void Setzen(std::int32_t wert);
    std::shared_ptr<TMaschine> maschine_;
    TArt art_;
    std::int32_t vorher_;
    std::int32_t nachher_;
};

/// The machine's tape, state and step count (and delay) before and after "Band zurueck",
/// which puts all of them back at once: undo and redo put the whole of it back into the same
/// machine and tape objects.
class TStandAenderung : public TAenderung {
public:
    struct TStand {
        TBand Band;
        std::int32_t Zustand = 0;
        std::int32_t Schritte = 0;
        std::int32_t Warten = 0;
        static TStand Von(const TMaschine& maschine);
    };
    /// vorher: the machine before the change; afterwards is the machine as it is now.
    TStandAenderung(std::shared_ptr<TMaschine> maschine, TStand vorher, std::string text);
    void Rueckgaengig() override { Setzen(vorher_); }
    void Wiederholen() override { Setzen(nachher_); }
    std::size_t Groesse() const override;
    std::string Text() const override { return text_; }

private:
    void Setzen(const TStand& stand);
    std::shared_ptr<TMaschine> maschine_;
    TStand vorher_;
    TStand nachher_;
    std::string text_;
};

/// Any change of the machine, kept as the whole of it before and after: tape, state, step
/// count, delay, the halt of an S instruction, and the table's entries in their order when the
/// table changed. Undo and redo put it back into the same machine, tape and table objects.
class TMaschinenAenderung : public TAenderung {
public:
    struct TStand {
        TStandAenderung::TStand Lauf;
        bool Gestoppt = false;
        std::uint64_t BandStand = 0;
        std::uint64_t TafelStand = 0;
        std::vector<TBefehl> Tafel;
        static TStand Von(const TMaschine& maschine);
    };
    /// vorher: the machine before the change; afterwards is the machine as it is now. The
    /// table's entries are kept only when its Stand() moved.
    TMaschinenAenderung(std::shared_ptr<TMaschine> maschine, TStand vorher, std::string text);
    void Rueckgaengig() override { Setzen(vorher_); }
    void Wiederholen() override { Setzen(nachher_); }
    std::size_t Groesse() const override;
    std::string Text() const override { return text_; }
    /// Nothing changed: tape and table untouched (their Stand()), state, steps, delay, halt
    /// the same.
    bool Leer() const;

private:
    void Setzen(const TStand& stand);
    std::shared_ptr<TMaschine> maschine_;
    TStand vorher_;
    TStand nachher_;
    bool mitTafel_;
    std::string text_;
};

/// Inserts the instruction as the table editor does (Einfuegen) and returns the change that
/// undoes it. Throws EIntOverflow before any change, as Einfuegen does.
std::unique_ptr<TAenderung> BefehlEinfuegen(const std::shared_ptr<TTafel>& tafel,
                                            const TBefehl& befehl);
/// Removes the entry at the index and returns the change that puts it back; nullptr (and no
/// change) for an index out of range.
std::unique_ptr<TAenderung> BefehlEntfernen(const std::shared_ptr<TTafel>& tafel,
                                            std::int32_t index);

/// The undo list: the changes made by hand, the newest last, and those undone, for redo. A new
/// change forgets what was undone. Bounded: at most MaxAnzahl changes and MaxBytes bytes;
/// beyond that the oldest are forgotten (the newest is always kept).
class TRueckgaengig {
public:
    static constexpr std::size_t MaxAnzahl = 10000;
    static constexpr std::size_t MaxBytes = std::size_t{256} << 20;

    /// Records a change that has been made already; nullptr is ignored.
    void Aufnehmen(std::unique_ptr<TAenderung> aenderung);
    bool KannRueckgaengig() const { return zeiger_ > 0; }
    bool KannWiederholen() const { return zeiger_ < liste_.size(); }
    /// Undoes the newest change not yet undone; false when there is none. A failure of the
    /// change (std::bad_alloc) leaves it where it was in the list.
    bool Rueckgaengig();
    /// Redoes the change undone last; false when there is none.
    bool Wiederholen();
    /// Forgets everything ("Neu", "Laden").
    void Leeren();
    std::size_t Anzahl() const { return liste_.size(); }
    /// The text of the change an undo would undo (empty when none), and of the one a redo
    /// would redo.
    std::string NaechstesRueckgaengig() const;
    std::string NaechstesWiederholen() const;
    /// The change an undo (a redo) would undo (redo); nullptr when none.
    const TAenderung* NaechsteRueckgaengig() const {
        return zeiger_ > 0 ? liste_[zeiger_ - 1].get() : nullptr;
    }
    const TAenderung* NaechsteWiederholen() const {
        return zeiger_ < liste_.size() ? liste_[zeiger_].get() : nullptr;
    }

private:
    std::deque<std::unique_ptr<TAenderung>> liste_;
    std::size_t zeiger_ = 0; // changes before it are made, from it on undone
    std::size_t bytes_ = 0;
};
