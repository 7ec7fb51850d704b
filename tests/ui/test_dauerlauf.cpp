// A long run at delay 0 into which the events of all three windows are fed, nested, in a
// seeded random order; afterwards the machine is one the program allows and its display
// agrees with it.
#include "ZuverlaessigkeitTest.h"

#include "model/grundlagen/UFehler.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

const QString kDaten = QStringLiteral(ZELLOMAT_TESTDATEN "/zuverlaessigkeit");

// Ends the process should the test hang where no event is processed any more.
class Waechter {
public:
    explicit Waechter(std::chrono::seconds frist)
        : faden_([this, frist] {
              std::unique_lock<std::mutex> sperre(mutex_);
              if (!bedingung_.wait_for(sperre, frist, [this] { return fertig_; })) {
                  std::fprintf(stderr, "the stress test hangs: ended after %lld s\n",
                               static_cast<long long>(frist.count()));
                  std::_Exit(3);
              }
          }) {}
    ~Waechter() {
        {
            std::lock_guard<std::mutex> sperre(mutex_);
            fertig_ = true;
        }
        bedingung_.notify_all();
        faden_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable bedingung_;
    bool fertig_ = false;
    std::thread faden_;
};

class Dauerlauf : public Zuverlaessigkeit {
protected:
    enum Art {
        Stopp,
        Schritt,
        Lauf,
        Zustand,
        Position,
        Warten,
        Neu,
        Laden,
        Speichern,
        TafelGueltig,
        TafelAbgelehnt,
        TafelUeberlauf,
        LoeschenLaufend,
        BandNehmen,
        Ruecksetzen,
        Schliessen,
        kArten
    };
    static constexpr std::array<const char*, kArten> kNamen = {
        "Stopp",         "Schritt",         "Lauf",
        "Zustand",       "Position",        "Warten",
        "Neu",           "Laden",           "Speichern",
        "Tafel gueltig", "Tafel abgelehnt", "Tafel Ueberlauf",
        "Loeschen",      "Band nehmen",     "Ruecksetzen",
        "Schliessen"};
    // How often each kind is drawn (Schliessen is never drawn: it ends the test).
    static constexpr std::array<int, kArten> kGewichte = {3, 3, 2, 2, 2, 1, 1, 2,
                                                          1, 3, 1, 1, 2, 2, 1, 0};

    // An executed instruction: where it stood, and what it said (the address alone may be
    // taken by another instruction once it is freed).
    struct Kandidat {
        const TBefehl* zeiger = nullptr;
        TBefehl kopie;
    };

    // Wraps the window's step handler: counts the steps and notes the instruction each step
    // in progress executes.
    struct Beobachter {
        Dauerlauf* test;
        TNotifyEvent innen;
        void operator()(void* sender) const {
            ++test->schritte_;
            test->laufend_.push_back(test->naechster_);
            struct Ende {
                Dauerlauf* t;
                ~Ende() { t->laufend_.pop_back(); }
            } ende{test};
            innen(sender);
            test->Vormerken();
        }
    };

    // The instruction that the next step will execute, as far as nothing changes in between.
    void Vormerken() {
        try {
            const TBefehl* b = Maschine->AktuellerBefehl();
            naechster_ = b ? Kandidat{b, *b} : Kandidat{};
        } catch (const EIntOverflow&) {
            naechster_ = {};
        }
    }

    void Beobachten() {
        if (Maschine && Maschine->OnSchritt && Maschine->OnSchritt.target<Beobachter>() == nullptr)
            Maschine->OnSchritt = Beobachter{this, Maschine->OnSchritt};
    }

    bool Zeigbar(QWidget* w) const { return w->isVisible() && w->isEnabled(); }

    bool Klicken(QPushButton* knopf) {
        if (!Zeigbar(knopf))
            return false;
        QTest::mouseClick(knopf, Qt::LeftButton);
        return true;
    }

    // A step or a run started from here, nested at most a few levels deep.
    bool Starten(QPushButton* knopf) {
        if (tiefe_ >= 3 || !Zeigbar(knopf))
            return false;
        Vormerken();
        ++tiefe_;
        QTest::mouseClick(knopf, Qt::LeftButton);
        --tiefe_;
        return true;
    }

    // Types the text into the field of the main window and leaves it with Tab.
    bool Tippen(QLineEdit* feld, const QString& text) {
        if (!Form1->isActiveWindow()) {
            Form1->activateWindow();
            QApplication::processEvents();
        }
        if (!Form1->isVisible() || !Form1->isActiveWindow() || !feld->isVisible() ||
            QApplication::activeModalWidget())
            return false;
        feld->setFocus(Qt::OtherFocusReason);
        feld->setText(text);
        QTest::keyClick(feld, Qt::Key_Tab);
        return true;
    }

    // Shows the table editor (through its button) unless it is open.
    bool TafelEditor() {
        if (!Form4->isVisible() && !Klicken(Knopf("Button_Tafel")))
            return false;
        return Form4->isVisible() && Form4->Tafel() != nullptr;
    }

    bool TafelNehmen(const char* text) {
        if (!TafelEditor())
            return false;
        Form4->Edit_Eingabe->setText(QString::fromLatin1(text));
        QTest::mouseClick(Form4->BitBtn_nehmen, Qt::LeftButton);
        return true;
    }

    // Selects the instruction that the innermost step in progress executes (else the one
    // that executes next) with "Auswahl" and deletes it with "Loeschen".
    bool LaufendenLoeschen() {
        if (!TafelEditor())
            return false;
        const TTafel& tafel = *Form4->Tafel();
        std::int32_t index = -1;
        auto suchen = [&](const Kandidat& k) {
            for (std::int32_t i = 0; i < tafel.Count() && k.zeiger; ++i) {
                const TBefehl* b = tafel.Befehl(i);
                if (b == k.zeiger && AlsText(b) == AlsText(&k.kopie))
                    return i;
            }
            return -1;
        };
        if (!laufend_.empty())
            index = suchen(laufend_.back());
        if (index >= 0)
            ++laufendGeloescht_;
        else {
            Vormerken();
            index = suchen(naechster_);
        }
        if (index < 0)
            return false;
        for (std::int32_t i = 0; i <= tafel.Count() && Form4->Auswahl != index; ++i)
            QTest::mouseClick(Form4->BitBtn_vor, Qt::LeftButton);
        if (Form4->Auswahl != index)
            return false;
        const std::int32_t anzahl = tafel.Count();
        QTest::mouseClick(Form4->Button_Delete, Qt::LeftButton);
        EXPECT_EQ(tafel.Count(), anzahl - 1);
        return true;
    }

    bool BandNehmenMit(const QString& text) {
        if (!Form2->isVisible() && !Klicken(Knopf("Button_Band")))
            return false;
        if (!Form2->isVisible())
            return false;
        Form2->Edit_Eingabe->setText(text);
        QTest::mouseClick(Form2->BitBtn_nehmen, Qt::LeftButton);
        return true;
    }

    QString ZufallsBand() {
        static const char kZeichen[] = "0101010101  aH_";
        std::uniform_int_distribution<int> laenge(0, 12), zeichen(0, sizeof kZeichen - 2);
        QString links, rechts;
        for (int i = laenge(zufall_); i > 0; --i)
            links += QLatin1Char(kZeichen[zeichen(zufall_)]);
        for (int i = laenge(zufall_); i > 0; --i)
            rechts += QLatin1Char(kZeichen[zeichen(zufall_)]);
        return links + "^" + rechts;
    }

    template <std::size_t N> const char* Eines(const std::array<const char*, N>& auswahl) {
        return auswahl[std::uniform_int_distribution<std::size_t>(0, N - 1)(zufall_)];
    }

    void Ausfuehren(Art art) {
        if (QApplication::activeModalWidget() || !Form1->isVisible()) {
            ++uebersprungen_[art];
            return;
        }
        const bool imLauf = !laufend_.empty();
        bool getan = false;
        switch (art) {
        case Stopp:
            getan = Klicken(Knopf("Button_Stopp"));
            break;
        case Schritt:
            getan = Starten(Knopf("Button_Schritt"));
            break;
        case Lauf:
            getan = Starten(Knopf("Button_Lauf"));
            break;
        case Zustand:
            getan = Tippen(Feld("Edit_Zustand"),
                           Eines(std::array{"0", "1", "1", " 0", "+1", "$1", "0x0", "2"}));
            break;
        case Position:
            getan = Tippen(Feld("Edit_Position"),
                           QString::number(std::uniform_int_distribution<int>(-40, 40)(zufall_)));
            break;
        case Warten:
            getan = Tippen(Feld("Edit_Warten"), Eines(std::array{"0", "-1", "0", " -7"}));
            break;
        case Neu:
            Menue("Neu1")->trigger();
            getan = true;
            break;
        case Laden:
            Menue("Laden1")->trigger();
            getan = true;
            break;
        case Speichern:
            Menue("SpeichernUnter1")->trigger();
            getan = true;
            break;
        case TafelGueltig:
            getan = TafelNehmen(
                Eines(std::array{"Z0 0 : 1 R Z1", "Z1 1 : 1 R Z1", "Z0 1 : 0 L Z0", "Z1 _ : _ L Z0",
                                 "Z1 a : a R Z1 *", "Z0 H : H S Z0", "z1h:hsz1", "Z0 _ : 1 R Z1",
                                 "Z2 _ : 1 N Z0", "Z0 a : 0 R Z1"}));
            break;
        case TafelAbgelehnt:
            getan = TafelNehmen(
                Eines(std::array{"Z0 A B R Z1", "", ":", "Z0 A : B R 1", "0A : B R Z1"}));
            break;
        case TafelUeberlauf:
            getan = TafelNehmen(Eines(std::array{"Z1234567890 A : B R Z1", "Z0 A : B R Z0000000000",
                                                 "Z5000000 a : b R Z1"}));
            break;
        case LoeschenLaufend:
            getan = LaufendenLoeschen();
            break;
        case BandNehmen:
            getan = BandNehmenMit(ZufallsBand());
            break;
        case Ruecksetzen:
            getan = Klicken(Knopf("Button_Reset"));
            break;
        case Schliessen:
            Form1->close();
            getan = true;
            break;
        case kArten:
            break;
        }
        if (getan) {
            ++gefuettert_[art];
            if (imLauf)
                ++verschachtelt_;
        } else {
            ++uebersprungen_[art];
        }
        Beobachten();
    }

    // Answers every box and dialog: boxes with OK (their texts noted), the open dialog with
    // the counter machine, the save dialog with a file in the test's folder.
    void Beantworten() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxen_.push_back(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
            // The questions before changes by hand or a typed text are lost: "Verwerfen",
            // so that the command (and the closing at the end) goes on.
            for (QAbstractButton* knopf : box->buttons())
                if (box->buttonRole(knopf) == QMessageBox::DestructiveRole) {
                    knopf->click();
                    return;
                }
            ADD_FAILURE() << "a box without OK or Verwerfen: " << box->text().toStdString();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            ++dialoge_;
            EintippenUndWaehlen(dialog, dialog->objectName() == "OpenDialog1"
                                            ? kDaten + "/zaehler.tm"
                                            : Datei("dauerlauf.tm"));
        } else {
            ADD_FAILURE() << "unexpected modal widget " << w->metaObject()->className();
            w->close();
        }
    }

    bool KeinBefehl() {
        try {
            return Maschine->AktuellerBefehl() == nullptr;
        } catch (const EIntOverflow&) {
            return true;
        }
    }

    std::mt19937 zufall_;
    std::int64_t schritte_ = 0;
    int tiefe_ = 0;
    Kandidat naechster_;
    std::vector<Kandidat> laufend_;
    std::array<int, kArten> gefuettert_{};
    std::array<int, kArten> uebersprungen_{};
    int verschachtelt_ = 0;
    int laufendGeloescht_ = 0;
    int dialoge_ = 0;
    int nachgeladen_ = 0;
    std::vector<QString> boxen_;
};

TEST_F(Dauerlauf, EventsOfEveryWindowNestedIntoALongRun) {
    const unsigned saat = qEnvironmentVariableIsSet("ZELLOMAT_SAAT")
                              ? qEnvironmentVariableIntValue("ZELLOMAT_SAAT")
                              : 20031017u;
    zufall_.seed(saat);
    const int ereignisse = ZELLOMAT_MIT_ASAN ? 250 : 1200;
    // The run ends after its events, however long a loaded machine takes for them; the clock
    // only stops a run that feeds far too slowly (then the checks below say what was missed).
    const qint64 dauerMs = ZELLOMAT_MIT_ASAN ? 120000 : 60000;
    Waechter waechter(std::chrono::seconds(ZELLOMAT_MIT_ASAN ? 600 : 180));

    // The counter machine runs at delay 0 until something ends it.
    DateiWaehlen(kDaten + "/zaehler.tm");
    Menue("Laden1")->trigger();
    ASSERT_EQ(Maschine->Tafel->Count(), 9);
    ASSERT_EQ(Maschine->Warten, 0);
    Beobachten();

    QTimer antworten;
    QObject::connect(&antworten, &QTimer::timeout, [this] { Beantworten(); });
    antworten.start(1);

    QElapsedTimer uhr;
    uhr.start();
    int gezogen = 0;
    bool schluss = false;
    bool gehangen = false;
    QTimer fuettern;
    QObject::connect(&fuettern, &QTimer::timeout, [&] {
        if (schluss && gefuettert_[Schliessen] > 0 && !gehangen &&
            !QApplication::activeModalWidget() && Form1->isVisible()) {
            // The test's close came while a question was open and was refused (the
            // question goes first): close again until the window is gone.
            QTimer::singleShot(0, Form1, [] {
                if (Form1)
                    Form1->close();
            });
            return;
        }
        if (schluss || QApplication::activeModalWidget())
            return;
        Art art;
        if (gezogen >= ereignisse || uhr.elapsed() >= dauerMs) {
            schluss = true;
            art = Schliessen;
        } else {
            std::discrete_distribution<int> wahl(kGewichte.begin(), kGewichte.end());
            art = static_cast<Art>(wahl(zufall_));
            ++gezogen;
        }
        // Each event is a timer event of its own, so that the feeding goes on inside a
        // nested step or run that it starts.
        QTimer::singleShot(0, Form1, [this, art] { Ausfuehren(art); });
    });
    // Under the sanitizers fewer events, further apart, so that the run still goes on for a
    // few seconds between them.
    fuettern.start(ZELLOMAT_MIT_ASAN ? 12 : 2);

    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        gehangen = true;
        schluss = true;
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        Form1->close();
    });
    wache.start(static_cast<int>(dauerMs) + (ZELLOMAT_MIT_ASAN ? 240000 : 60000));

    int laeufe = 0;
    while (Form1->isVisible()) {
        Beobachten();
        if (!QApplication::activeModalWidget()) {
            if (Maschine->Gestoppt) {
                if (!Klicken(Knopf("Button_Reset")))
                    Menue("Neu1")->trigger();
            } else if (KeinBefehl()) {
                ++nachgeladen_;
                Menue("Laden1")->trigger();
            } else if (Starten(Knopf("Button_Lauf"))) {
                ++laeufe;
            }
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    fuettern.stop();
    for (int i = 0; i < 20; ++i) // the events still queued find the window closed
        QApplication::processEvents();
    antworten.stop();
    wache.stop();

    int gefuettert = 0, uebersprungen = 0;
    for (int i = 0; i < kArten; ++i) {
        gefuettert += gefuettert_[i];
        uebersprungen += uebersprungen_[i];
    }
    std::cout << "[ Dauerlauf ] seed " << saat << ", " << uhr.elapsed() << " ms"
              << (ZELLOMAT_MIT_ASAN ? " (ASan)" : "") << ": steps run " << schritte_
              << ", events fed " << gefuettert << " (" << verschachtelt_
              << " nested in a step or run), skipped " << uebersprungen << ", runs started "
              << laeufe << ", reloads " << nachgeladen_ << ", boxes " << boxen_.size()
              << ", dialogs " << dialoge_ << ", executing instruction deleted " << laufendGeloescht_
              << "\n[ Dauerlauf ] fed:";
    for (int i = 0; i < kArten; ++i)
        std::cout << " " << kNamen[i] << " " << gefuettert_[i];
    std::cout << std::endl;

    EXPECT_FALSE(gehangen);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(gefuettert_[Schliessen], 1);
    EXPECT_GT(schritte_, 1000);
    EXPECT_GT(verschachtelt_, gefuettert / 4);
    // A halted machine is mostly reset by the loop that starts the runs.
    for (int i = 0; i < kArten; ++i) {
        if (i != Ruecksetzen) {
            EXPECT_GT(gefuettert_[i], 0) << kNamen[i] << " was never fed";
        }
    }
    for (const QString& text : boxen_)
        EXPECT_TRUE(text == "Eingabefehler" || text == "Integer overflow." ||
                    text == "Die Maschine wurde geaendert. Die Aenderungen speichern?" ||
                    text == "Eingabe uebernehmen?")
            << "unexpected box: " << text.toStdString();

    // The machine is one the program allows.
    ASSERT_NE(Maschine, nullptr);
    EXPECT_TRUE(static_cast<bool>(Maschine->OnSchritt));
    EXPECT_GE(Maschine->Schritte, 0);
    const TTafel& tafel = *Maschine->Tafel;
    bool schluesselOk = true;
    try {
        for (std::int32_t i = 1; i < tafel.Count(); ++i)
            EXPECT_LT(TTafel::BefehlSchluessel(*tafel.Befehl(i - 1)),
                      TTafel::BefehlSchluessel(*tafel.Befehl(i)))
                << "table out of key order at " << i;
    } catch (const EIntOverflow&) {
        schluesselOk = false;
    }
    // Only an empty table takes an instruction without a key, and then holds that one alone.
    EXPECT_TRUE(schluesselOk || tafel.Count() == 1);
    if (gefuettert_[BandNehmen] > 0 || gefuettert_[Neu] > 0) {
        EXPECT_EQ(Form2->Band(), Maschine->Band);
    }
    EXPECT_TRUE(Form4->Tafel() == nullptr || Form4->Tafel() == Maschine->Tafel);

    // Its display, refreshed once more, agrees with it.
    bool angezeigt = true;
    try {
        Form1->Anzeigen();
    } catch (const EIntOverflow&) {
        angezeigt = false;
    }
    EXPECT_EQ(angezeigt, schluesselOk);
    EXPECT_EQ(Control<QLabel>(Form1, "Label_Anzahl")->text(), QString::number(tafel.Count()));
    QStringList zeilen;
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        zeilen << QString::fromLatin1(AlsText(tafel.Befehl(i)));
    EXPECT_EQ(Control<QPlainTextEdit>(Form1, "Memo_Tafel")->toPlainText(), zeilen.join('\n'));
    EXPECT_EQ(Feld("Edit_Zustand")->text(), QString::number(Maschine->Zustand));
    EXPECT_EQ(Feld("Edit_Position")->text(), QString::number(Maschine->Band->Position()));
    EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
    if (angezeigt) {
        EXPECT_EQ(Feld("Edit_Befehl")->text(),
                  QString::fromLatin1(AlsText(Maschine->AktuellerBefehl())));
        const bool gestoppt = !Control<QLabel>(Form1, "Label_Stop")->isHidden();
        EXPECT_EQ(gestoppt, Maschine->Gestoppt);
        EXPECT_EQ(Knopf("Button_Reset")->isHidden(), !Maschine->Gestoppt);
        EXPECT_EQ(Control<QGroupBox>(Form1, "GBox_Bedienfeld")->isHidden(), Maschine->Gestoppt);
    }
}

} // namespace
