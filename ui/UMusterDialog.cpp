/*
 * Asks what kind of test cases to make from a reference machine. The caller first runs
 * Vorschlagen, which fills the fields and tries the machine on short words to find its halting
 * states, then exec, and after Ok Vorgabe, which turns the fields into a TMusterVorgabe. Ok closes
 * the dialog without checking the entries; Vorgabe checks them and returns the message for the
 * caller to show.
 */
#include "ui/UMusterDialog.h"

#include "model/grundlagen/UZahl.h"
#include "ui/UGemeinsam.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// An empty list gives an empty string, which leaves the Nein field blank when there is a single
// halting state.
QString Liste(const std::vector<std::int32_t>& zustaende) {
    QStringList teile;
    for (const std::int32_t z : zustaende)
        teile << QString::number(z);
    return teile.join(QStringLiteral(", "));
}

// States as "6", "6, 8" or "Z6 Z8".
bool ZustaendeAus(const QString& text, std::vector<std::int32_t>& liste) {
    // Commas, semicolons and white space separate in any mix, and empty parts are dropped. "Z6, 8"
    // gives 6 and 8; an empty text gives an empty list and true.
    liste.clear();
    const QStringList teile =
        text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    for (QString teil : teile) {
        if (teil.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
            teil.remove(0, 1);
        // A part that is not a number ends the reading; the numbers before it stay in the list, so
        // the list counts only after true.
        const auto z = ZahlAusText(teil.toStdString());
        if (!z)
            return false;
        liste.push_back(*z);
    }
    return true;
}

} // namespace

TMusterDialog::TMusterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog_Muster"));
    setWindowTitle(QStringLiteral("Aus Musterloesung erzeugen"));
    setModal(true);

    Edit_MAlphabet = new QLineEdit(this);
    Edit_MAlphabet->setObjectName(QStringLiteral("Edit_MAlphabet"));
    Spin_MBis = new QSpinBox(this);
    Spin_MBis->setObjectName(QStringLiteral("Spin_MBis"));
    Spin_MBis->setRange(0, 1000);
    Spin_MGrenze = new QSpinBox(this);
    Spin_MGrenze->setObjectName(QStringLiteral("Spin_MGrenze"));
    Spin_MGrenze->setRange(1, std::numeric_limits<int>::max());
    // The three radio buttons share this dialog as their parent, which makes Qt treat them as one
    // exclusive group.
    Radio_MJaNein = new QRadioButton(QStringLiteral("&ja/nein nach dem Haltezustand"), this);
    Radio_MJaNein->setObjectName(QStringLiteral("Radio_MJaNein"));
    Radio_MBand = new QRadioButton(QStringLiteral("&Band und Zustand nach dem Halt"), this);
    Radio_MBand->setObjectName(QStringLiteral("Radio_MBand"));
    Radio_MNurBand = new QRadioButton(QStringLiteral("Nur das Band nach dem &Halt"), this);
    Radio_MNurBand->setObjectName(QStringLiteral("Radio_MNurBand"));
    Radio_MNurBand->setToolTip(
        QStringLiteral("Der Haltezustand zaehlt nicht, fuer Aufgaben, die keinen vorgeben"));
    Edit_MJa = new QLineEdit(this);
    Edit_MJa->setObjectName(QStringLiteral("Edit_MJa"));
    Edit_MNein = new QLineEdit(this);
    Edit_MNein->setObjectName(QStringLiteral("Edit_MNein"));
    Label_MHalt = new QLabel(this);
    Label_MHalt->setObjectName(QStringLiteral("Label_MHalt"));
    Label_MHalt->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Zeichen der Eingaben:"), Edit_MAlphabet);
    form->addRow(QStringLiteral("&Laengste Eingabe:"), Spin_MBis);
    form->addRow(QStringLiteral("&Schrittgrenze:"), Spin_MGrenze);
    form->addRow(Radio_MJaNein);
    form->addRow(QStringLiteral("J&a-Zustaende:"), Edit_MJa);
    form->addRow(QStringLiteral("&Nein-Zustaende:"), Edit_MNein);
    form->addRow(Label_MHalt);
    form->addRow(Radio_MBand);
    form->addRow(Radio_MNurBand);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->setObjectName(QStringLiteral("Buttons_Muster"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto umschalten = [this] {
        Edit_MJa->setEnabled(Radio_MJaNein->isChecked());
        Edit_MNein->setEnabled(Radio_MJaNein->isChecked());
    };
    connect(Radio_MJaNein, &QRadioButton::toggled, this, umschalten);
    // Comes after the connect, so that the toggled signal already runs umschalten.
    Radio_MJaNein->setChecked(true);
}

void TMusterDialog::Vorschlagen(const TMaschine& muster) {
    TMusterVorgabe v;
    v.Alphabet = GeleseneZeichen(muster);
    // No Ja or Nein states are known yet, so the trial uses the tape mode, which Vorgabe also
    // fills in without them.
    v.Band = true;
    Edit_MAlphabet->setText(ZuQString(v.Alphabet));
    // The fields take both limits before the loop lowers v.Bis, so a shortened trial does not
    // shorten the proposal.
    Spin_MBis->setValue(v.Bis);
    Spin_MGrenze->setValue(v.Grenze);
    // The states it halts in, on the words up to a length that keeps this quick.
    while (v.Bis > 0 && WoerterAnzahl(v.Alphabet.size(), 0, v.Bis) > 2000)
        --v.Bis;
    // Two symbols up to length 6 make 127 words, and nothing is cut. Four symbols would make 5461,
    // so the trial stops at length 5 with 1365.
    const TErzeugung e = FaelleErzeugen(muster, v);
    const std::vector<std::int32_t>& halt = e.Haltezustaende;
    // Without a halting state there is nothing to propose for ja/nein. Entries from an earlier
    // call are cleared and the tape mode is chosen instead.
    if (halt.empty()) {
        Label_MHalt->setText(QStringLiteral("Die Maschine haelt auf keinem dieser Woerter."));
        Edit_MJa->clear();
        Edit_MNein->clear();
        Radio_MBand->setChecked(true);
        return;
    }
    Label_MHalt->setText(QStringLiteral("Die Maschine haelt in: ") + Liste(halt));
    // The list has at least one entry here. Halting states 6, 7 and 9 give Ja "6" and Nein "7, 9".
    Edit_MJa->setText(QString::number(halt.front()));
    Edit_MNein->setText(Liste(std::vector<std::int32_t>(halt.begin() + 1, halt.end())));
    Radio_MJaNein->setChecked(true);
}

bool TMusterDialog::Vorgabe(TMusterVorgabe& v, std::string& fehler) const {
    const auto alphabet = AusQString(Edit_MAlphabet->text());
    if (!alphabet) {
        fehler = "Die Zeichen der Eingaben gibt es nicht alle in Latin-1";
        return false;
    }
    v.Alphabet = *alphabet;
    v.Bis = Spin_MBis->value();
    v.Grenze = Spin_MGrenze->value();
    // Three buttons become two flags: ja/nein clears Band and leaves Zustand set, tape and state
    // sets both, and the tape alone sets Band and clears Zustand.
    v.Band = Radio_MBand->isChecked() || Radio_MNurBand->isChecked();
    v.Zustand = !Radio_MNurBand->isChecked();
    // Emptied in every mode, so that lists left in v by the caller do not survive where the two
    // fields are not read.
    v.Ja.clear();
    v.Nein.clear();
    if (!v.Band) {
        if (!ZustaendeAus(Edit_MJa->text(), v.Ja) || !ZustaendeAus(Edit_MNein->text(), v.Nein)) {
            fehler = "Ja- und Nein-Zustaende als Zahlen, etwa: 6 oder 6, 8";
            return false;
        }
        // A state in both lists would make the verdict ambiguous: Ja "6, 8" with Nein "8" is
        // refused, naming Z8.
        for (const std::int32_t z : v.Ja)
            if (std::find(v.Nein.begin(), v.Nein.end(), z) != v.Nein.end()) {
                fehler = "Z" + std::to_string(z) + " kann nicht Ja- und Nein-Zustand zugleich sein";
                return false;
            }
    }
    return true;
}
