/*
 * Lets the pupil pick a task from a collection on disk and work on it beside the editor.
 * SammlungLaden reads the list and each task into aufgaben_ and builds the tree from them;
 * AufgabeWaehlen then sets up the machine, the test window and the task panel for the chosen one.
 * The panel's buttons look the task up again by the name kept in gewaehlt_. Results come back from
 * the test window through Form6->OnGeprueft to Geprueft, which marks the task as passed. The link
 * to the session and main window runs through callbacks that have to be set from outside.
 */
#include "ui/UAufgaben.h"

#include "model/maschine/UMaschine.h"
#include "model/unterricht/UFalllauf.h"
#include "ui/UAufgabenblatt.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UTesten.h"
#include "ui/UZoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// Not set by the constructor; the destructor resets it if it still points to the dying window.
TForm10* Form10 = nullptr;

namespace {

// An ampersand in the text makes the next letter the Alt shortcut, so "Auf&gaben..." reacts to
// Alt+G. The parent owns the button.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* k = new QPushButton(QString::fromLatin1(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setFont(SansSchrift(17));
    return k;
}

QPlainTextEdit* Textfeld(QWidget* eltern, const char* name) {
    auto* t = new QPlainTextEdit(eltern);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFont(SansSchrift(17));
    return t;
}

// A folder counts as a collection as soon as it holds the list file; the tasks themselves are not
// checked here.
bool HatListe(const QString& ordner) {
    return QFileInfo::exists(ordner + QStringLiteral("/sammlung.txt"));
}

} // namespace

// The installed folder, found relative to the program, wins over the source tree, which is tried
// only in builds that define ZELLOMAT_QUELLBAUM. An empty result means none was found, and
// SammlungLaden reports that.
QString SammlungsOrdner() {
    const QString installiert = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/../share/zellomat/aufgaben"));
    if (HatListe(installiert))
        return installiert;
#ifdef ZELLOMAT_QUELLBAUM
    const QString quellen = QStringLiteral(ZELLOMAT_QUELLBAUM "/aufgaben");
    if (HatListe(quellen))
        return quellen;
#endif
    return {};
}

TAufgabenTafel::TAufgabenTafel(QWidget* parent) : QWidget(parent, Qt::Window) {
    EditorFenster(this, "Panel_Aufgabe", "Aufgabe");
    resize(480, 560);
    Label_ATitel = new QLabel(this);
    Label_ATitel->setObjectName(QStringLiteral("Label_ATitel"));
    // Plain text keeps a title with characters such as < or & from being read as markup.
    Label_ATitel->setTextFormat(Qt::PlainText);
    Label_ATitel->setWordWrap(true);
    Label_ATitel->setFont(SansSchrift(17, true));
    Memo_Aufgabe = Textfeld(this, "Memo_Aufgabe");
    Button_APruefen = Knopf(this, "Button_APruefen", "&Pruefen");
    Button_AArbeitsblatt = Knopf(this, "Button_AArbeitsblatt", "&Arbeitsblatt");
    Button_AListe = Knopf(this, "Button_AListe", "Auf&gaben...");
    Button_AExit = Knopf(this, "Button_AExit", "Exit");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button_APruefen);
    knoepfe->addWidget(Button_AArbeitsblatt);
    knoepfe->addWidget(Button_AListe);
    knoepfe->addStretch();
    knoepfe->addWidget(Button_AExit);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label_ATitel);
    spalte->addWidget(Memo_Aufgabe, 1);
    spalte->addLayout(knoepfe);
    connect(Button_AExit, &QPushButton::clicked, this, [this] { Geschuetzt([this] { close(); }); });
    Zoom::Anmelden(this);
}

void TAufgabenTafel::Zeigen(const QString& titel, const QString& text) {
    Label_ATitel->setText(titel);
    Memo_Aufgabe->setPlainText(text);
    setWindowTitle(QStringLiteral("Aufgabe: ") + titel);
}

TForm10::TForm10(QWidget* parent) : QWidget(parent, Qt::Window) {
    EditorFenster(this, "Form10", "Aufgaben");
    resize(980, 560);
    Baum_Aufgaben = new QTreeWidget(this);
    Baum_Aufgaben->setObjectName(QStringLiteral("Baum_Aufgaben"));
    Baum_Aufgaben->setColumnCount(2);
    Baum_Aufgaben->setHeaderLabels({QStringLiteral("Aufgabe"), QStringLiteral("Stand")});
    Baum_Aufgaben->setFont(SansSchrift(17));
    // Otherwise the last column would also take spare width; this way the titles get it and the
    // status column stays as narrow as its content.
    Baum_Aufgaben->header()->setStretchLastSection(false);
    Baum_Aufgaben->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Baum_Aufgaben->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Memo_AVorschau = Textfeld(this, "Memo_AVorschau");
    Button_AWaehlen = Knopf(this, "Button_AWaehlen", "&Waehlen");
    Button_ASchliessen = Knopf(this, "Button_ASchliessen", "&Schliessen");
    Label_AStand = new QLabel(this);
    Label_AStand->setObjectName(QStringLiteral("Label_AStand"));
    Label_AStand->setTextFormat(Qt::PlainText);
    Label_AStand->setWordWrap(true);
    Label_AStand->setFont(SansSchrift(17));

    auto* liste = new QVBoxLayout;
    liste->addWidget(Baum_Aufgaben, 1);
    liste->addWidget(Label_AStand);
    auto* oben = new QHBoxLayout;
    oben->addLayout(liste, 1);
    oben->addWidget(Memo_AVorschau, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button_AWaehlen);
    knoepfe->addStretch();
    knoepfe->addWidget(Button_ASchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben, 1);
    spalte->addLayout(knoepfe);

    // The panel belongs to the parent if there is one, so it is a sibling of this window and can
    // stay open when AufgabeWaehlen hides the list. Without a parent this window owns it.
    Tafel = new TAufgabenTafel(parent != nullptr ? parent : this);

    connect(Baum_Aufgaben, &QTreeWidget::currentItemChanged, this,
            [this] { Geschuetzt([this] { VorschauZeigen(); }); });
    connect(Baum_Aufgaben, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* z) {
        // Only task rows have a parent; a double click on a level heading must not choose
        // anything.
        if (z != nullptr && z->parent() != nullptr)
            Button_AWaehlenClick(Baum_Aufgaben);
    });
    connect(Button_AWaehlen, &QPushButton::clicked, this,
            [this] { Button_AWaehlenClick(Button_AWaehlen); });
    connect(Button_ASchliessen, &QPushButton::clicked, this,
            [this] { Geschuetzt([this] { close(); }); });
    connect(Tafel->Button_APruefen, &QPushButton::clicked, this, [this] {
        Geschuetzt([this] {
            // Looked up by name on each click instead of keeping a pointer, because SammlungLaden
            // empties aufgaben_ and would leave such a pointer dangling.
            const TSammlungsAufgabe* a = Suchen(gewaehlt_);
            if (a == nullptr || Form6 == nullptr)
                return;
            // The test window may hold another file by now: the task's cases again.
            if (OnTesten)
                OnTesten();
            if (Form6->DateiLaden(NameFuerModell(a->Testdatei)))
                Form6->Button_TPruefenClick(Tafel->Button_APruefen);
        });
    });
    connect(Tafel->Button_AArbeitsblatt, &QPushButton::clicked, this, [this] {
        Geschuetzt([this] {
            // The task's sheet: its text, tapes to fill in, the learner's machine for the key.
            const TSammlungsAufgabe* a = Suchen(gewaehlt_);
            if (a != nullptr && a->Gelesen.Ok() && Maschine)
                AufgabenblattVorschau(Tafel, a->Gelesen.Aufgabe, *Maschine);
        });
    });
    connect(Tafel->Button_AListe, &QPushButton::clicked, this,
            [this] { Geschuetzt([this] { Oeffnen(); }); });
    // This happens only here, so Form6 has to exist before this window is built, or no result
    // reaches Geprueft.
    if (Form6 != nullptr)
        Form6->OnGeprueft = [this](const std::string& datei, bool alle) { Geprueft(datei, alle); };
    Zoom::Anmelden(this);
}

TForm10::~TForm10() {
    // The callback captures this, so it must be gone before the window is; a later check would
    // otherwise call into a destroyed object.
    if (Form6 != nullptr)
        Form6->OnGeprueft = nullptr;
    if (Form10 == this)
        Form10 = nullptr;
}

void TForm10::Oeffnen() {
    // Reads the collection at the first opening only; later openings keep the tree and its
    // selection.
    if (!gelesen_)
        SammlungLaden(SammlungsOrdner());
    show();
    raise();
    activateWindow();
}

bool TForm10::SammlungLaden(const QString& ordner) {
    // Set before the file is opened, so a failed attempt also counts as read and Oeffnen does not
    // repeat it.
    gelesen_ = true;
    // Emptied before the tree: clearing the tree can emit currentItemChanged, and VorschauZeigen
    // then finds no task instead of an outdated one.
    aufgaben_.clear();
    Baum_Aufgaben->clear();
    Memo_AVorschau->clear();
    QFile liste(ordner + QStringLiteral("/sammlung.txt"));
    if (ordner.isEmpty() || !liste.open(QIODevice::ReadOnly)) {
        Label_AStand->setText(QStringLiteral("Die Aufgabensammlung wurde nicht gefunden (erwartet "
                                             "in share/zellomat/aufgaben neben dem Programm)."));
        Button_AWaehlen->setEnabled(false);
        return false;
    }
    const QByteArray text = liste.readAll();
    const TSammlungGelesen sammlung = SammlungAusText(std::string_view(text.data(), text.size()));
    for (const TSammlungsEintrag& e : sammlung.Eintraege) {
        TSammlungsAufgabe a;
        a.Eintrag = e;
        const QString stamm = ordner + QLatin1Char('/') + QString::fromStdString(e.Name);
        a.Testdatei = stamm + QStringLiteral(".tmtest");
        // A task that fails to load stays in the list with its errors, which the preview shows;
        // AufgabeWaehlen refuses it.
        a.Gelesen = AufgabeLaden(NameFuerModell(a.Testdatei), true);
        // The start machine is optional; an empty Startmaschine means the task begins without one.
        if (QFileInfo::exists(stamm + QStringLiteral(".tm")))
            a.Startmaschine = stamm + QStringLiteral(".tm");
        aufgaben_.push_back(std::move(a));
    }
    QTreeWidgetItem* erste = nullptr;
    for (TStufe stufe : kStufen) {
        auto* zweig = new QTreeWidgetItem(Baum_Aufgaben, {ZuQString(StufeName(stufe))});
        // Enabled but not selectable, since a heading stands for no task.
        zweig->setFlags(Qt::ItemIsEnabled);
        QFont fett = Baum_Aufgaben->font();
        fett.setBold(true);
        zweig->setFont(0, fett);
        for (const TSammlungsAufgabe& a : aufgaben_) {
            if (a.Eintrag.Stufe != stufe)
                continue;
            // A task that could not be read has no reliable title, so its name from the list
            // stands in.
            const QString titel = a.Gelesen.Ok() ? ZuQString(a.Gelesen.Aufgabe.Titel)
                                                 : QString::fromStdString(a.Eintrag.Name);
            auto* zeile = new QTreeWidgetItem(zweig, {titel, QString()});
            // The name is the key that Zeile and Suchen compare; the visible title may be shared
            // by two tasks.
            zeile->setData(0, Qt::UserRole, QString::fromStdString(a.Eintrag.Name));
            if (erste == nullptr)
                erste = zeile;
        }
        zweig->setExpanded(true);
    }
    // Passed tasks are remembered apart from the tree, so their marks are put back after a reload.
    // The rows must exist by now.
    for (const TSammlungsAufgabe& a : aufgaben_)
        if (Bestanden(a.Eintrag.Name))
            Zeile(a.Eintrag.Name)->setText(1, QStringLiteral("bestanden"));
    if (erste != nullptr)
        Baum_Aufgaben->setCurrentItem(erste);
    // StandZeigen replaces the whole label text, so the errors of the list are appended after it.
    StandZeigen();
    if (!sammlung.Ok()) {
        QString fehler;
        for (const std::string& f : sammlung.Fehler)
            fehler += QStringLiteral("\nsammlung.txt, ") + QString::fromStdString(f);
        Label_AStand->setText(Label_AStand->text() + fehler);
    }
    // Called directly as well, because an empty collection selects no row and sends no signal.
    VorschauZeigen();
    return true;
}

// The pointer leads into aufgaben_ and holds only until the next SammlungLaden; nullptr if no task
// has the name.
const TSammlungsAufgabe* TForm10::Suchen(const std::string& name) const {
    const auto a = std::find_if(aufgaben_.begin(), aufgaben_.end(),
                                [&](const TSammlungsAufgabe& x) { return x.Eintrag.Name == name; });
    return a == aufgaben_.end() ? nullptr : &*a;
}

// Searches two levels, headings and their tasks, and returns the first row with the name or
// nullptr.
QTreeWidgetItem* TForm10::Zeile(const std::string& name) const {
    const QString gesucht = QString::fromStdString(name);
    for (int i = 0; i < Baum_Aufgaben->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zweig = Baum_Aufgaben->topLevelItem(i);
        for (int j = 0; j < zweig->childCount(); ++j)
            if (zweig->child(j)->data(0, Qt::UserRole).toString() == gesucht)
                return zweig->child(j);
    }
    return nullptr;
}

void TForm10::VorschauZeigen() {
    const QTreeWidgetItem* zeile = Baum_Aufgaben->currentItem();
    const TSammlungsAufgabe* a =
        zeile != nullptr ? Suchen(zeile->data(0, Qt::UserRole).toString().toStdString()) : nullptr;
    // Ties the button to the selection: headings and unreadable tasks cannot be chosen.
    Button_AWaehlen->setEnabled(a != nullptr && a->Gelesen.Ok());
    if (a == nullptr) {
        Memo_AVorschau->clear();
        return;
    }
    if (!a->Gelesen.Ok()) {
        QString text = QStringLiteral("Diese Aufgabe kann nicht geladen werden:");
        for (const std::string& f : a->Gelesen.FehlerZeilen())
            text += QStringLiteral("\n") + QString::fromStdString(f);
        Memo_AVorschau->setPlainText(text);
        return;
    }
    const TAufgabe& aufgabe = a->Gelesen.Aufgabe;
    // Title, text and number of cases, set apart by blank lines; one case gives "1 Testfall",
    // three with a start machine give "3 Testfaelle, mit Startmaschine".
    QString text =
        ZuQString(aufgabe.Titel) + QStringLiteral("\n\n") + ZuQString(aufgabe.Aufgabentext) +
        QStringLiteral("\n\n") + QString::number(aufgabe.Faelle.size()) +
        (aufgabe.Faelle.size() == 1 ? QStringLiteral(" Testfall") : QStringLiteral(" Testfaelle"));
    if (!a->Startmaschine.isEmpty())
        text += QStringLiteral(", mit Startmaschine");
    Memo_AVorschau->setPlainText(text);
}

// Counts over the loaded tasks, so a passed name that is no longer in the collection does not push
// the number up. With 3 of 12 passed the label reads "3 von 12 Aufgaben bestanden".
void TForm10::StandZeigen() {
    std::size_t n = 0;
    for (const TSammlungsAufgabe& a : aufgaben_)
        n += Bestanden(a.Eintrag.Name) ? 1 : 0;
    Label_AStand->setText(
        QStringLiteral("%1 von %2 Aufgaben bestanden").arg(n).arg(aufgaben_.size()));
}

void TForm10::Button_AWaehlenClick(void*) {
    Geschuetzt([this] {
        const QTreeWidgetItem* zeile = Baum_Aufgaben->currentItem();
        if (zeile == nullptr || zeile->parent() == nullptr)
            return;
        AufgabeWaehlen(zeile->data(0, Qt::UserRole).toString().toStdString());
    });
}

// Returns true only once the task is fully set up. An unknown or unreadable task gives a message
// and false; missing callbacks or a refusal by OnNeu give false silently. The pointer a is used up
// to the end, so no callback called on the way may reload the collection.
bool TForm10::AufgabeWaehlen(const std::string& name) {
    if (!gelesen_)
        SammlungLaden(SammlungsOrdner());
    const TSammlungsAufgabe* a = Suchen(name);
    if (a == nullptr) {
        FehlerAnzeigen("Die Aufgabe \"" + name + "\" gibt es in der Sammlung nicht");
        return false;
    }
    if (!a->Gelesen.Ok()) {
        std::string text;
        for (const std::string& f : a->Gelesen.FehlerZeilen())
            text += (text.empty() ? "" : "\n") + f;
        FehlerAnzeigen(text);
        return false;
    }
    if (!OnNeu || !Maschine)
        return false;
    // The start machine is read before anything changes, so that a broken file keeps the
    // learner's machine.
    TMaschine start;
    if (!a->Startmaschine.isEmpty())
        start.LadenAusDatei(NameFuerModell(a->Startmaschine));
    // The last point to back out: up to here this method has touched neither the session nor the
    // test window.
    if (!OnNeu())
        return false;
    if (!a->Startmaschine.isEmpty()) {
        // One change of the session: the start machine becomes the pupil's, with no file yet.
        if (Sitzung != nullptr)
            Sitzung->Uebernehmen(start, "", nullptr, {}, false);
        if (OnErsetzt)
            OnErsetzt();
    }
    // The pupil's machine gets the task's name; "Speichern" asks where to put it.
    if (OnDateiname)
        OnDateiname(name + ".tm");
    if (Form6 != nullptr)
        Form6->DateiLaden(NameFuerModell(a->Testdatei));
    // From here on the panel's buttons refer to this task.
    gewaehlt_ = name;
    const TAufgabe& aufgabe = a->Gelesen.Aufgabe;
    Tafel->Zeigen(ZuQString(aufgabe.Titel), ZuQString(aufgabe.Aufgabentext));
    // Placed only while hidden, so a panel that is already open is not moved when the next task is
    // chosen.
    if (Tafel->isHidden() && parentWidget() != nullptr)
        Daneben(Tafel, parentWidget());
    Tafel->show();
    Tafel->raise();
    hide();
    return true;
}

// Called after a check in the test window with the file checked and whether all cases passed. A
// failed check is ignored, so a task once passed keeps its mark.
void TForm10::Geprueft(const std::string& datei, bool alle) {
    if (!alle)
        return;
    for (const TSammlungsAufgabe& a : aufgaben_) {
        // Both sides must be in the form NameFuerModell gives, the one in which the file was
        // handed to Form6. Test files from outside the collection match nothing and change
        // nothing.
        if (NameFuerModell(a.Testdatei) != datei)
            continue;
        bestanden_.insert(a.Eintrag.Name);
        if (QTreeWidgetItem* zeile = Zeile(a.Eintrag.Name))
            zeile->setText(1, QStringLiteral("bestanden"));
        StandZeigen();
    }
}
