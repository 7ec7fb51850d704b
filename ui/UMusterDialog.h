#pragma once
// The dialog "Aus Musterloesung erzeugen" of the test window: what the cases made from the
// loaded machine (the teacher's reference) are to be: the alphabet of the inputs, the longest
// input, the step limit, and whether ja/nein by halting states or tape and state count.

#include "model/unterricht/UMuster.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TMusterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMusterDialog(QWidget* parent = nullptr);

    QLineEdit* Edit_MAlphabet = nullptr;
    QSpinBox* Spin_MBis = nullptr;
    QSpinBox* Spin_MGrenze = nullptr;
    QRadioButton* Radio_MJaNein = nullptr;
    QRadioButton* Radio_MBand = nullptr;
    /// The tape alone, the halting state free (for tasks that name none).
    QRadioButton* Radio_MNurBand = nullptr;
    QLineEdit* Edit_MJa = nullptr;
    QLineEdit* Edit_MNein = nullptr;
    /// The states the reference halts in on the proposed words ("haelt in Z6, Z7").
    QLabel* Label_MHalt = nullptr;

    /// Fills the fields with proposals for the reference: the symbols its table reads
    /// without the blank, the longest input 6, the limit 10000, and the states it halts in on
    /// those words (the first as Ja, the others as Nein; tape and state when it never halts).
    void Vorschlagen(const TMaschine& muster);
    /// The fields as what the cases are made of; false with the fault in German.
    bool Vorgabe(TMusterVorgabe& vorgabe, std::string& fehler) const;
};
