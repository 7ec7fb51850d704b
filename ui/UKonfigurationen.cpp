/*
 * Shows the run's configurations in a list that makes its rows on demand, and exports them as text
 * or LaTeX. A refresh reaches Nachfuehren, which just arms the single-shot timer; its timeout
 * calls Aktualisieren, which refills folge_ from the history and gives the model a pointer to it.
 * List, label and both exports read this one folge_, so what is copied or saved is the sequence
 * last taken. Aktualisieren also times itself, and Nachfuehren derives the next pause from that
 * time.
 */
#include "ui/UKonfigurationen.h"

#include "model/lauf/UVerlauf.h"
#include "ui/UFolgen.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZoom.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

TForm9* Form9 = nullptr;

namespace {

// The least pause in ms between the starts of two throttled updates, and the factor applied to the
// last update's duration: one of 3 ms keeps the pause at 100 ms, one of 40 ms stretches it to 800
// ms.
constexpr qint64 kAbstandMs = 100;
constexpr qint64 kAnteil = 20;

// Groups the digits the German way: 1234567 becomes "1.234.567".
QString Zahl(std::int64_t n) {
    return QLocale(QLocale::German).toString(static_cast<qint64>(n));
}

} // namespace

/// The lines of the sequence for the list, each made when it is shown: a long run's lines
/// are long, and only the few in view are ever turned into text.
class TKonfigurationsModell : public QAbstractListModel {
public:
    explicit TKonfigurationsModell(QObject* eltern) : QAbstractListModel(eltern) {}

    // Keeps the pointer, not a copy, so the sequence must live as long as the model uses it. After
    // a change of its content this has to be called again: the reset is what makes the view drop
    // its old rows.
    void Setzen(const TKonfigurationsfolge* folge, int breite) {
        beginResetModel();
        folge_ = folge;
        breite_ = breite;
        endResetModel();
    }

    // The gap of left-out configurations takes one extra row. A valid parent gets 0, since the
    // rows of a list have no children.
    int rowCount(const QModelIndex& eltern) const override {
        if (eltern.isValid() || folge_ == nullptr)
            return 0;
        return static_cast<int>(folge_->Zeilen()) + (folge_->Ausgelassen > 0 ? 1 : 0);
    }

    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid() || folge_ == nullptr)
            return {};
        // The width was worked out beforehand for the longest line, so measuring a row does not
        // build its text.
        if (rolle == Qt::SizeHintRole)
            return QSize(breite_, QFontMetrics(QApplication::font()).height() + 2);
        if (rolle != Qt::DisplayRole)
            return {};
        // Rows run through Anfang, then the gap if there is one, then Ende. With 3 lines in
        // Anfang, 10 left out and 2 in Ende, row 3 is the gap and row 4 gives 4 - 3 - 1 = 0, the
        // first line of Ende.
        const auto zeile = static_cast<std::size_t>(index.row());
        const std::size_t vorn = folge_->Anfang.size();
        if (zeile < vorn)
            return Text(folge_->Anfang[zeile], zeile == 0);
        if (folge_->Ausgelassen > 0 && zeile == vorn)
            return QStringLiteral("\u22EE %1 Konfigurationen ausgelassen")
                .arg(Zahl(folge_->Ausgelassen));
        const std::size_t hinten = zeile - vorn - (folge_->Ausgelassen > 0 ? 1 : 0);
        if (hinten < folge_->Ende.size())
            return Text(folge_->Ende[hinten], false);
        return {};
    }

private:
    // Pads the step to eight columns so that the configurations line up in the fixed font. The
    // first line has a blank where the others carry the turnstile, because no step led to it.
    static QString Text(const TKonfigZeile& k, bool erste) {
        return QStringLiteral("%1  %2 ")
                   .arg(k.Schritt, 8)
                   .arg(erste ? QStringLiteral(" ") : QStringLiteral("\u22A2")) +
               QString::fromStdString(KonfigurationText(k));
    }

    // Borrowed from the window; null until the first Setzen, and the list is empty until then.
    const TKonfigurationsfolge* folge_ = nullptr;
    int breite_ = 100;
};

TForm9::TForm9(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form9", "Konfigurationen");
    Folgen::Anmelden(this, {[this] { Nachfuehren(); }, {}});
    auto* spalte = new QVBoxLayout(this);
    auto* reihe = new QHBoxLayout();
    spalte->addLayout(reihe);
    Label_KAnzahl = new QLabel(this);
    Label_KAnzahl->setObjectName(QStringLiteral("Label_KAnzahl"));
    Label_KAnzahl->setTextFormat(Qt::PlainText);
    reihe->addWidget(Label_KAnzahl, 1);
    Check_GrossZ = new QCheckBox(QStringLiteral("LaTeX: &Z gross"), this);
    Check_GrossZ->setObjectName(QStringLiteral("Check_GrossZ"));
    Check_GrossZ->setToolTip(QStringLiteral("Zustaende in LaTeX als Z_1 statt z_1"));
    reihe->addWidget(Check_GrossZ);
    Button_KKopieren = ReihenKnopf(this, reihe, "Button_KKopieren", "&Kopieren");
    Button_KSpeichern = ReihenKnopf(this, reihe, "Button_KSpeichern", "&Speichern");
    connect(Button_KKopieren, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_KKopierenClick(Button_KKopieren); }); });
    // The handler reports a failed write by throwing, and an exception must not pass through Qt's
    // event loop.
    connect(Button_KSpeichern, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_KSpeichernClick(Button_KSpeichern); }); });

    Liste_Konfigurationen = new QListView(this);
    Liste_Konfigurationen->setObjectName(QStringLiteral("Liste_Konfigurationen"));
    // Lets the view take one row's size for all of them; data keeps this true by answering each
    // size hint alike.
    Liste_Konfigurationen->setUniformItemSizes(true);
    Liste_Konfigurationen->setTextElideMode(Qt::ElideNone);
    Liste_Konfigurationen->setWordWrap(false);
    Liste_Konfigurationen->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Liste_Konfigurationen->setFont(FesteSchrift(14, false));
    modell_ = new TKonfigurationsModell(this);
    Liste_Konfigurationen->setModel(modell_);
    spalte->addWidget(Liste_Konfigurationen, 1);

    SaveDialog_Konfigurationen = new QFileDialog(this);
    SaveDialog_Konfigurationen->setObjectName(QStringLiteral("SaveDialog_Konfigurationen"));
    SaveDialog_Konfigurationen->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog_Konfigurationen->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog_Konfigurationen->setFileMode(QFileDialog::AnyFile);
    SaveDialog_Konfigurationen->setNameFilters(
        {QStringLiteral("Text (*.txt)"), QStringLiteral("LaTeX (*.tex)")});
    SaveDialog_Konfigurationen->setDefaultSuffix(QStringLiteral("txt"));
    SaveDialog_Konfigurationen->setWindowTitle(QStringLiteral("Konfigurationen speichern"));
    SaveDialog_Konfigurationen->setModal(true);
    // The default suffix follows the filter, so a name typed without an extension gets the ending
    // of the chosen format.
    connect(SaveDialog_Konfigurationen, &QFileDialog::filterSelected, this,
            [this](const QString& filter) {
                SaveDialog_Konfigurationen->setDefaultSuffix(filter.contains(QLatin1String("tex"))
                                                                 ? QStringLiteral("tex")
                                                                 : QStringLiteral("txt"));
            });

    // Single-shot, so an active timer means that an update is already due; Nachfuehren merges
    // further refreshes into it.
    takt_ = new QTimer(this);
    takt_->setSingleShot(true);
    // Asked again here, because the window may have been hidden or minimised since the timer was
    // started.
    connect(takt_, &QTimer::timeout, this, [this] {
        if (Folgt())
            Geschuetzt([&] { Aktualisieren(); });
    });
    resize(700, 500);
    // The row width is measured in the list's font, so a zoom needs an update. Starting with 0
    // also brings a pending later one forward.
    Zoom::Anmelden(this, [this](double) {
        if (Folgt())
            takt_->start(0);
    });
}

TForm9::~TForm9() = default;

bool TForm9::Folgt() const {
    return !isHidden() && !isMinimized();
}

TLatexStil TForm9::Stil() const {
    return {.GrossZ = Check_GrossZ->isChecked()};
}

// After an update of 12 ms the pause is max(100, 12 * 20) = 240 ms; if 90 ms have passed since
// that update began, the timer is set for 150 ms. A pause already over gives 0, not a negative
// time.
void TForm9::Nachfuehren() {
    if (!Folgt() || takt_->isActive())
        return;
    const qint64 abstand = std::max(kAbstandMs, dauerMs_ * kAnteil);
    // Before the first update the clock is invalid; counting the full pause as elapsed makes that
    // update due at once.
    const qint64 seit = letztes_.isValid() ? letztes_.elapsed() : abstand;
    takt_->start(static_cast<int>(std::max<qint64>(0, abstand - seit)));
}

void TForm9::Aktualisieren() {
    // This call does the work of a pending update, so the timer is stopped. The clock starts
    // before the replay, since its reading at the end is the duration that Nachfuehren scales.
    takt_->stop();
    letztes_.start();
    // Tested from left to right, so neither pointer is followed when it is null.
    gueltig_ =
        Verlauf != nullptr && Maschine && KonfigurationenAusVerlauf(*Verlauf, *Maschine, folge_);
    if (!gueltig_ && Maschine) {
        // Without a history that fits, at least the machine as it is now.
        folge_ = {};
        folge_.Anfang.push_back(KonfigurationVon(*Maschine));
    }
    std::size_t zeichen = 0;
    for (const auto* teil : {&folge_.Anfang, &folge_.Ende})
        for (const TKonfigZeile& k : *teil)
            zeichen = std::max(zeichen, k.Links.size() + k.Rechts.size());
    // The widest tape plus 24 characters for the rest of the row, of which step and turnstile take
    // 12. With 76 characters and a "0" of 10 pixels this is 10 * 100 + 8 = 1008. The cap of 1 <<
    // 20 characters keeps the product within an int.
    const QFontMetrics masse(Liste_Konfigurationen->font());
    const int breite = masse.horizontalAdvance(QLatin1Char('0')) *
                           static_cast<int>(std::min<std::size_t>(zeichen + 24, 1 << 20)) +
                       8;
    modell_->Setzen(&folge_, breite);
    Liste_Konfigurationen->scrollToBottom();
    // Left-out lines count too. The first configuration stands before any step, hence one step
    // fewer than configurations.
    const std::int64_t anzahl = static_cast<std::int64_t>(folge_.Zeilen()) + folge_.Ausgelassen;
    Label_KAnzahl->setText(
        gueltig_
            ? QStringLiteral("%1 Konfigurationen, %2 Schritte").arg(Zahl(anzahl), Zahl(anzahl - 1))
            : QStringLiteral("Nur die Konfiguration jetzt: der Verlauf passt nicht zur Tafel"));
    // Covers the replay, the measuring and the reset, but not the painting, which comes later.
    dauerMs_ = letztes_.elapsed();
}

// Goes past the throttle, so the list is filled before the window is first painted.
void TForm9::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Geschuetzt([&] { Aktualisieren(); });
}

// The clipboard takes ownership of the object. The LaTeX form is built now, so a later change of
// the check box does not alter what was copied.
void TForm9::Button_KKopierenClick(void*) {
    auto* daten = new QMimeData();
    daten->setText(QString::fromStdString(FolgeAlsText(folge_)));
    daten->setData(QStringLiteral("text/x-tex"),
                   QByteArray::fromStdString(FolgeAlsLatex(folge_, Stil())));
    QApplication::clipboard()->setMimeData(daten);
}

void TForm9::Button_KSpeichernClick(void*) {
    SaveDialog_Konfigurationen->selectFile(NamensVorschlag("txt"));
    if (SaveDialog_Konfigurationen->exec() != QDialog::Accepted ||
        SaveDialog_Konfigurationen->selectedFiles().isEmpty())
        return;
    const QString pfad = SaveDialog_Konfigurationen->selectedFiles().constFirst();
    // The extension wins over the filter: "lauf.TEX" becomes LaTeX and "lauf.txt" text, whatever
    // filter is chosen. Another ending, such as "lauf.dat", goes by the filter.
    const bool latex =
        pfad.endsWith(QLatin1String(".tex"), Qt::CaseInsensitive) ||
        (!pfad.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
         SaveDialog_Konfigurationen->selectedNameFilter().contains(QLatin1String("tex")));
    const std::string text = latex ? FolgeAlsLatex(folge_, Stil()) : FolgeAlsText(folge_);
    // QSaveFile writes beside the target and replaces it at commit, so a failure in any of the
    // three steps leaves an existing file as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !datei.commit())
        throw std::runtime_error("Die Konfigurationen koennen nicht gespeichert werden: " +
                                 datei.errorString().toStdString());
}
