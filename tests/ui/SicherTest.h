#pragma once
// What the tests of the learner's work share: answering the questions and dialogs in turn, an
// instruction taken over as the learner does it, a value typed into a status field.
#include "ProgrammTest.h"

#include "model/maschine/UMaschine.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '"' << l.join(QStringLiteral("\" | \"")).toStdString() << '"';
}

namespace {

const QString kKlein = QStringLiteral(ZELLOMAT_TESTDATEN "/klein.tm");

inline std::vector<std::string> Tafel(const TMaschine& m) {
    std::vector<std::string> texte;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        texte.push_back(BefehlOhneEnde(m.Tafel->Befehl(i)));
    return texte;
}

// Answers every modal widget that opens, in turn, with the next of the given answers, and
// notes the message boxes' texts. Ends its watch when it goes out of scope.
class Antworten {
public:
    using Antwort = std::function<void(QWidget*)>;
    explicit Antworten(std::vector<Antwort> antworten) : antworten_(std::move(antworten)) {
        QObject::connect(&uhr_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || w == zuletzt_)
                return;
            zuletzt_ = w;
            if (auto* box = qobject_cast<QMessageBox*>(w))
                Texte << box->text();
            else
                Texte << w->objectName();
            if (naechste_ < antworten_.size())
                antworten_[naechste_++](w);
            else
                w->close(); // more than the test expected: Texte tells
        });
        uhr_.start(5);
    }
    QStringList Texte;

private:
    std::vector<Antwort> antworten_;
    std::size_t naechste_ = 0;
    QPointer<QWidget> zuletzt_;
    QTimer uhr_;
};

// The answers, as the learner clicks them.
inline Antworten::Antwort Drueck(QMessageBox::StandardButton knopf) {
    return [knopf](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(knopf), nullptr);
        QTest::mouseClick(box->button(knopf), Qt::LeftButton);
    };
}
inline Antworten::Antwort Beschriftet(const char* text) {
    return [text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String(text)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text;
        box->reject();
    };
}
inline Antworten::Antwort Datei(const QString& pfad) {
    return DateiAntwort(pfad);
}
inline Antworten::Antwort Verwerfen() {
    return [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
}

class Sicher : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
    }

    // An instruction taken over in the table editor, as the learner does it: the button,
    // the text, Return.
    void VonHand(const char* text = "Z0 _ : 1 R Z0") {
        Knopf("Button_Tafel")->click();
        Form4->Edit_Eingabe->setFocus();
        Form4->Edit_Eingabe->selectAll();
        QTest::keyClicks(Form4->Edit_Eingabe, QString::fromLatin1(text));
        QTest::keyClick(Form4->Edit_Eingabe, Qt::Key_Return);
        Form1->activateWindow();
        QApplication::processEvents();
    }

    // A value typed into a status field of the active main window, which is then left.
    void Tippen(const char* name, const char* text) {
        QLineEdit* feld = Feld(name);
        // On the offscreen platform a file dialog's activation can arrive after it closed.
        for (int i = 0; i < 50 && QApplication::focusWidget() != feld; ++i) {
            Form1->activateWindow();
            feld->setFocus(Qt::OtherFocusReason);
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::focusWidget(), feld);
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(text));
        QTest::keyClick(feld, Qt::Key_Tab);
    }

    QString Pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }

    QTemporaryDir ordner;
};

} // namespace
