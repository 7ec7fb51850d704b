#include "ui/UZoom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QHeaderView>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

double gStufe = Zoom::kMinimum;

class TZoomFenster;
// Sets the level and scales every window but the one given (the slide that set it).
void StufeSetzen(double prozent, const TZoomFenster* ausser);

// A control whose children it places itself (a plain widget, a group box, a panel): their
// places are scaled. Other controls (lists, text fields, views) place their own parts.
bool Behaelter(const QWidget* w) {
    const char* klasse = w->metaObject()->className();
    return w->layout() == nullptr &&
           (qstrcmp(klasse, "QWidget") == 0 || qstrcmp(klasse, "QGroupBox") == 0 ||
            qstrcmp(klasse, "QFrame") == 0);
}

int Mal(int wert, double f) {
    return static_cast<int>(std::lround(wert * f));
}

QSize Mal(QSize s, double f) {
    return {Mal(s.width(), f), Mal(s.height(), f)};
}

QFont Mal(QFont schrift, double f) {
    if (schrift.pixelSize() > 0)
        schrift.setPixelSize(std::max(1, Mal(schrift.pixelSize(), f)));
    else if (schrift.pointSizeF() > 0)
        schrift.setPointSizeF(schrift.pointSizeF() * f);
    return schrift;
}

// One window that joined: its layout at 100 % and how it is scaled now.
class TZoomFenster : public QObject {
public:
    TZoomFenster(QWidget* fenster, std::function<void(double)> nachher, bool folie)
        : QObject(fenster), fenster_(fenster), nachher_(std::move(nachher)), folie_(folie) {
        setObjectName(QStringLiteral("Zoom"));
        basis_ = fenster->size();
        erwartet_ = basis_;
        fensterSchrift_ = fenster->font();
        if (folie_) {
            auto* haupt = qobject_cast<QMainWindow*>(fenster);
            mitte_ = haupt ? haupt->centralWidget() : nullptr;
        }
        if (mitte_) {
            mitteBasis_ = mitte_->size();
            // The slide grows with the window: at least as at 100 %, without an upper bound.
            mitte_->setMinimumSize(mitteBasis_);
            mitte_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            mitte_->installEventFilter(this);
        }
        Sammeln(fenster, Behaelter(fenster) || fenster->layout() == nullptr);
        fenster->installEventFilter(this);
        const std::pair<QKeySequence, void (*)()> tasten[] = {
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), &Zoom::Groesser},
            {QKeySequence(Qt::CTRL | Qt::Key_Equal), &Zoom::Groesser},
            {QKeySequence(Qt::CTRL | Qt::Key_Minus), &Zoom::Kleiner},
            {QKeySequence(Qt::CTRL | Qt::Key_0), &Zoom::Zuruecksetzen},
        };
        for (const auto& [taste, befehl] : tasten) {
            auto* kurz = new QShortcut(taste, fenster);
            QObject::connect(kurz, &QShortcut::activated, this, befehl);
        }
    }

    QWidget* Fenster() const { return fenster_; }
    double Faktor() const { return faktor_; }

    /// The largest scale up to the level at which the window fits its screen (at least 1).
    double Passend(double stufe) const {
        const QScreen* schirm = fenster_->screen();
        if (schirm == nullptr)
            return stufe;
        const QSize rand = fenster_->frameGeometry().size() - fenster_->size();
        const QRect platz = schirm->availableGeometry();
        const double breit = (platz.width() - rand.width()) / static_cast<double>(basis_.width());
        const double hoch = (platz.height() - rand.height()) / static_cast<double>(basis_.height());
        return std::max(1.0, std::min({stufe, breit, hoch}));
    }

    /// Scales the window to the level.
    void Anwenden(double stufe) {
        const double f = Passend(stufe);
        if (mitte_) {
            if (nachher_)
                nachher_(f);
            // The slide: the window's size at the level (its central widget's, and the menu
            // bar's at the scaled font); the contents follow its resize.
            Skalieren(f, versatz_);
            if (fenster_->isMaximized() || fenster_->isFullScreen())
                return;
            const auto* haupt = static_cast<QMainWindow*>(fenster_);
            const QSize mitte = Mal(mitteBasis_, f);
            const QWidget* leiste = haupt->menuWidget();
            int menue = 0;
            if (leiste && !leiste->isHidden())
                menue = leiste->hasHeightForWidth() ? leiste->heightForWidth(mitte.width())
                                                    : leiste->sizeHint().height();
            erwartet_ = mitte + QSize(0, menue);
            // The central widget's resize (once the layout has placed it) scales the slide;
            // the layout first learns the menu bar's new height, or its former minimum would
            // keep the window from shrinking.
            if (fenster_->layout())
                fenster_->layout()->activate();
            fenster_->resize(erwartet_);
            QTimer::singleShot(0, this, [this] {
                // Once the layout knows the menu bar's height, a former minimum is gone.
                if (fenster_->size() != erwartet_ && !fenster_->isMaximized())
                    fenster_->resize(erwartet_);
            });
            AufDenSchirm();
            return;
        }
        Skalieren(f, {});
        fenster_->resize(Mal(basis_, f));
        AufDenSchirm();
        if (nachher_)
            nachher_(f);
    }

    /// A window that is larger than its screen's room is moved to its top left corner; one
    /// that fits is moved so that it lies wholly on the screen.
    void AufDenSchirm() {
        const QScreen* schirm = fenster_->screen();
        if (schirm == nullptr)
            return;
        const QRect platz = schirm->availableGeometry();
        const QRect rahmen = fenster_->frameGeometry();
        QPoint ecke = rahmen.topLeft();
        ecke.setX(std::max(platz.left(), std::min(ecke.x(), platz.right() + 1 - rahmen.width())));
        ecke.setY(std::max(platz.top(), std::min(ecke.y(), platz.bottom() + 1 - rahmen.height())));
        if (ecke != rahmen.topLeft())
            fenster_->move(ecke);
    }

    void SchriftSetzen(QWidget* w, const QFont& schrift) {
        for (Eintrag& e : eintraege_)
            if (e.W == w) {
                e.Schrift = schrift;
                e.MitSchrift = true;
            }
        w->setFont(Mal(schrift, faktor_));
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == mitte_ && event->type() == QEvent::Resize) {
            Folie();
        } else if (objekt == fenster_ && mitte_ && event->type() == QEvent::Resize) {
            // The window's layout may place the central widget before or after this filter
            // sees the resize: the level follows once both have happened.
            const QSize neu = static_cast<QResizeEvent*>(event)->size();
            if (neu != erwartet_ && fenster_->isVisible() &&
                (event->spontaneous() || fenster_->isMaximized())) {
                erwartet_ = neu;
                folgen_ = true;
                QTimer::singleShot(0, this, [this] { Folgen(); });
            }
        } else if (objekt == fenster_ && event->type() == QEvent::Move && event->spontaneous() &&
                   unplatziert_) {
            // The window manager placed the window: its frame (the title bar) is known now, and
            // the window must fit the screen with it.
            unplatziert_ = false;
            if (!mitte_)
                QTimer::singleShot(0, this, [this] {
                    if (std::abs(Passend(gStufe / 100.0) - faktor_) > 1e-3)
                        Anwenden(gStufe / 100.0);
                    AufDenSchirm();
                });
        } else if (objekt == fenster_ && event->type() == QEvent::Show && !event->spontaneous()) {
            unplatziert_ = true;
            // The frame is known once the window is on the screen: fit it again then.
            QTimer::singleShot(0, this, [this] {
                if (std::abs(Passend(gStufe / 100.0) - faktor_) > 1e-3 && !mitte_)
                    Anwenden(gStufe / 100.0);
                AufDenSchirm();
            });
        }
        return false;
    }

private:
    struct Eintrag {
        QPointer<QWidget> W;
        bool Geometrie = false;
        QRect Platz;
        QSize Min, Max;
        bool MitSchrift = false;
        QFont Schrift;
        QSize Bild;
        bool ImMittelteil = false;
    };
    struct Anordnung {
        QPointer<QLayout> L;
        QMargins Raender;
        int Abstand = -1;
    };

    void Sammeln(QWidget* eltern, bool eigeneGeometrie) {
        if (QLayout* l = eltern->layout())
            LayoutSammeln(l);
        for (QObject* o : eltern->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w == nullptr || w->isWindow())
                continue;
            Eintrag e;
            e.W = w;
            e.Geometrie = eigeneGeometrie;
            e.Platz = w->geometry();
            e.Min = w->minimumSize();
            e.Max = w->maximumSize();
            e.MitSchrift = w->testAttribute(Qt::WA_SetFont);
            e.Schrift = w->font();
            e.ImMittelteil = mitte_ != nullptr && mitte_->isAncestorOf(w);
            if (auto* knopf = qobject_cast<QAbstractButton*>(w); knopf && !knopf->icon().isNull())
                e.Bild = knopf->iconSize();
            eintraege_.push_back(e);
            Sammeln(w, Behaelter(w));
        }
    }

    void LayoutSammeln(QLayout* l) {
        anordnungen_.push_back({l, l->contentsMargins(), l->spacing()});
        for (int i = 0; i < l->count(); ++i)
            if (QLayout* innen = l->itemAt(i)->layout())
                LayoutSammeln(innen);
    }

    // Scales the controls; those of the slide's central widget are moved by versatz.
    void Skalieren(double f, QPoint versatz) {
        faktor_ = f;
        fenster_->setFont(Mal(fensterSchrift_, f));
        for (const Eintrag& e : eintraege_) {
            QWidget* w = e.W;
            if (w == nullptr)
                continue;
            if (e.MitSchrift)
                w->setFont(Mal(e.Schrift, f));
            if (e.Bild.isValid())
                static_cast<QAbstractButton*>(w)->setIconSize(Mal(e.Bild, f));
            if (!e.Geometrie)
                continue;
            // Edges rounded, so that a control inside its parent at 100 % stays inside.
            const int l = Mal(e.Platz.left(), f);
            const int o = Mal(e.Platz.top(), f);
            const int r = Mal(e.Platz.left() + e.Platz.width(), f);
            const int u = Mal(e.Platz.top() + e.Platz.height(), f);
            const QPoint weg = e.ImMittelteil && w->parentWidget() == mitte_ ? versatz : QPoint();
            if (e.Min == e.Max) {
                w->setFixedSize(r - l, u - o);
                w->move(QPoint(l, o) + weg);
            } else {
                w->setGeometry(QRect(QPoint(l, o) + weg, QSize(r - l, u - o)));
            }
        }
        for (const Anordnung& a : anordnungen_) {
            if (a.L == nullptr)
                continue;
            const QMargins& m = a.Raender;
            a.L->setContentsMargins(Mal(m.left(), f), Mal(m.top(), f), Mal(m.right(), f),
                                    Mal(m.bottom(), f));
            if (a.Abstand >= 0)
                a.L->setSpacing(Mal(a.Abstand, f));
        }
    }

    // The slide's controls fill its central widget, keeping their proportions, centred. A
    // size the learner gave the window (not the one the zoom asked for) sets the level.
    void Folie() {
        if (inFolie_ || mitte_ == nullptr)
            return;
        inFolie_ = true;
        const QSize raum = mitte_->size();
        const double f =
            std::max(1.0, std::min(raum.width() / static_cast<double>(mitteBasis_.width()),
                                   raum.height() / static_cast<double>(mitteBasis_.height())));
        const QPoint versatz((raum.width() - Mal(mitteBasis_.width(), f)) / 2,
                             (raum.height() - Mal(mitteBasis_.height(), f)) / 2);
        if (std::abs(f - faktor_) > 1e-3 || versatz != versatz_) {
            versatz_ = versatz;
            Skalieren(f, versatz);
        }
        inFolie_ = false;
        Folgen();
    }

    // After a size the learner gave the window: the other windows take the slide's level.
    void Folgen() {
        if (!folgen_)
            return;
        folgen_ = false;
        StufeSetzen(std::round(faktor_ * 100.0), this);
    }

    QWidget* fenster_;
    std::function<void(double)> nachher_;
    bool folie_;
    QWidget* mitte_ = nullptr;
    QSize basis_, mitteBasis_, erwartet_;
    QFont fensterSchrift_;
    std::vector<Eintrag> eintraege_;
    std::vector<Anordnung> anordnungen_;
    double faktor_ = 1.0;
    QPoint versatz_;
    bool inFolie_ = false;
    // Shown, and not yet placed by the window manager.
    bool unplatziert_ = false;
    // The window got a size that the zoom did not ask for: the level follows the slide.
    bool folgen_ = false;
};

std::vector<QPointer<TZoomFenster>>& Alle() {
    static std::vector<QPointer<TZoomFenster>> fenster;
    return fenster;
}

TZoomFenster* Finden(const QWidget* w) {
    const QWidget* fenster = w ? w->window() : nullptr;
    for (const auto& z : Alle())
        if (z && z->Fenster() == fenster)
            return z;
    return nullptr;
}

// The dialogs that Qt lays out itself (file dialogs, the print preview) do not join: the
// application's font reaches their texts, and at each showing this filter scales what the
// font does not reach (the dialog's size, its places list, its lists' and tool buttons'
// icons, the preview's tool bar icons) from what they had when first shown, and fits a file
// list's columns to their texts at the level.
class TDialogZoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* w = qobject_cast<QWidget*>(objekt);
        if (w == nullptr || !w->isWindow())
            return false;
        const double f = gStufe / 100.0;
        if (auto* dialog = qobject_cast<QFileDialog*>(w))
            Dateidialog(dialog, f);
        else if (w->inherits("QPrintPreviewDialog"))
            for (QToolBar* leiste : w->findChildren<QToolBar*>())
                leiste->setIconSize(Mal(Basis(leiste, "zoomBilder", leiste->iconSize()), f));
        return false;
    }

private:
    // What o had when first seen, kept on it.
    static QSize Basis(QObject* o, const char* name, QSize jetzt) {
        const QVariant gemerkt = o->property(name);
        if (gemerkt.isValid())
            return gemerkt.toSize();
        o->setProperty(name, jetzt);
        return jetzt;
    }

    // Size, type and date as wide as their texts and titles (no text is cut short), the
    // name taking the rest of the list's width.
    static void Spalten(QTreeView* liste) {
        QHeaderView* kopf = liste->header();
        const QAbstractItemView* ansicht = liste; // sizeHintForColumn is public here
        int andere = 0;
        for (int i = 1; i < kopf->count(); ++i) {
            if (kopf->isSectionHidden(i))
                continue;
            const int breite = std::max(ansicht->sizeHintForColumn(i), kopf->sectionSizeHint(i));
            kopf->resizeSection(i, breite);
            andere += breite;
        }
        if (kopf->count() > 0)
            kopf->resizeSection(0,
                                std::max({ansicht->sizeHintForColumn(0), kopf->sectionSizeHint(0),
                                          liste->viewport()->width() - andere}));
    }

    static void Dateidialog(QFileDialog* dialog, double f) {
        QSize groesse = Mal(Basis(dialog, "zoomGroesse", dialog->size()), f);
        if (const QScreen* schirm = dialog->screen())
            groesse = groesse.boundedTo(schirm->availableGeometry().size());
        dialog->resize(groesse);
        // The list's columns fit their contents once the dialog has its size, and again
        // whenever a folder's files have been read (which happens after the showing).
        for (QTreeView* liste : dialog->findChildren<QTreeView*>()) {
            QTimer::singleShot(0, liste, [liste] { Spalten(liste); });
            auto* dateien = qobject_cast<QFileSystemModel*>(liste->model());
            if (dateien != nullptr && !liste->property("zoomSpalten").toBool()) {
                liste->setProperty("zoomSpalten", true);
                QObject::connect(dateien, &QFileSystemModel::directoryLoaded, liste, [liste] {
                    QTimer::singleShot(0, liste, [liste] { Spalten(liste); });
                });
            }
        }
        // The places list's width beside the files, and the icons of the lists (which set
        // their rows' height with the font) and of the tool buttons.
        if (auto* teiler = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
            teiler != nullptr && teiler->count() == 2) {
            const QList<int> jetzt = teiler->sizes();
            const int seite = Mal(Basis(teiler, "zoomSeite", QSize(jetzt[0], 0)).width(), f);
            teiler->setSizes({seite, std::max(1, jetzt[0] + jetzt[1] - seite)});
        }
        const int klein = dialog->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, dialog);
        for (QAbstractItemView* liste : dialog->findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(liste) != nullptr)
                continue;
            const QSize jetzt =
                liste->iconSize().isValid() ? liste->iconSize() : QSize(klein, klein);
            liste->setIconSize(Mal(Basis(liste, "zoomBilder", jetzt), f));
        }
        for (QToolButton* knopf : dialog->findChildren<QToolButton*>())
            knopf->setIconSize(Mal(Basis(knopf, "zoomBilder", knopf->iconSize()), f));
        for (QComboBox* feld : dialog->findChildren<QComboBox*>())
            feld->setIconSize(Mal(Basis(feld, "zoomBilder", feld->iconSize()), f));
    }
};

void StufeSetzen(double prozent, const TZoomFenster* ausser) {
    prozent = std::clamp(prozent, static_cast<double>(Zoom::kMinimum),
                         static_cast<double>(Zoom::kMaximum));
    if (prozent == gStufe)
        return;
    gStufe = prozent;
    // What does not join (message boxes, file dialogs, the print preview, tooltips) takes the
    // level through the application's font; the windows that joined set their own.
    static const QFont anwendung = QApplication::font();
    QApplication::setFont(Mal(anwendung, prozent / 100.0));
    // A copy: a window's resize may come back here.
    const auto alle = Alle();
    for (const auto& z : alle)
        if (z && z != ausser)
            z->Anwenden(prozent / 100.0);
}

void Beitreten(QWidget* fenster, std::function<void(double)> nachher, bool folie) {
    if (fenster == nullptr || Finden(fenster) != nullptr)
        return;
    static TDialogZoom* dialoge = nullptr;
    if (dialoge == nullptr) {
        dialoge = new TDialogZoom(qApp);
        qApp->installEventFilter(dialoge);
    }
    auto& alle = Alle();
    alle.erase(std::remove(alle.begin(), alle.end(), nullptr), alle.end());
    auto* z = new TZoomFenster(fenster, std::move(nachher), folie);
    alle.emplace_back(z);
    if (gStufe != Zoom::kMinimum)
        z->Anwenden(gStufe / 100.0);
}

} // namespace

namespace Zoom {

void Anmelden(QWidget* fenster, std::function<void(double)> nachher) {
    Beitreten(fenster, std::move(nachher), false);
}

void AlsFolieAnmelden(QWidget* fenster, std::function<void(double)> nachher) {
    Beitreten(fenster, std::move(nachher), true);
}

double Stufe() {
    return gStufe;
}

void Setzen(double prozent) {
    StufeSetzen(prozent, nullptr);
}

void Groesser() {
    for (int s : kStufen)
        if (s > gStufe + 0.5) {
            Setzen(s);
            return;
        }
}

void Kleiner() {
    for (auto it = std::rbegin(kStufen); it != std::rend(kStufen); ++it)
        if (*it < gStufe - 0.5) {
            Setzen(*it);
            return;
        }
}

void Zuruecksetzen() {
    Setzen(kMinimum);
}

std::optional<double> AusArgumenten(QStringList& argumente) {
    const qsizetype i = argumente.indexOf(QStringLiteral("--zoom"));
    if (i < 0)
        return kMinimum;
    bool zahl = false;
    const int wert = i + 1 < argumente.size() ? argumente[i + 1].toInt(&zahl) : 0;
    if (!zahl || wert < kMinimum || wert > kMaximum) {
        std::fputs("zellomat: --zoom erwartet eine Zahl von 100 bis 250 (Prozent)\n", stderr);
        return std::nullopt;
    }
    argumente.remove(i, 2);
    return wert;
}

double Faktor(const QWidget* w) {
    const TZoomFenster* z = Finden(w);
    return z ? z->Faktor() : 1.0;
}

void Schrift(QWidget* w, const QFont& schrift) {
    if (TZoomFenster* z = Finden(w))
        z->SchriftSetzen(w, schrift);
    else
        w->setFont(schrift);
}

} // namespace Zoom
