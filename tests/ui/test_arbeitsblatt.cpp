// The worksheet as PDF, read back with pdftotext: a small machine on one page, a table of a
// thousand instructions over several pages with every line once, symbols without a glyph as
// their stand-ins, and the command line's exit status and messages.
#include "model/maschine/UMaschine.h"
#include "ui/UArbeitsblatt.h"
#include "ui/UGemeinsam.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kBeispiele = QStringLiteral(ZELLOMAT_BEISPIELE);

// The PDF's text, page by page (pdftotext ends every page with a form feed), with each run of
// blanks as one blank.
QStringList Seiten(const QString& pdf, bool spalten = false) {
    QStringList argumente = {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                             QStringLiteral("-")};
    if (spalten) // the columns side by side, as on the page
        argumente.prepend(QStringLiteral("-layout"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumente);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    QStringList seiten = text.split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.back().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

QString Zeile(const TBefehl* b) {
    return ZuAnzeige(AlsText(b)).simplified();
}

TEST(Arbeitsblatt, ASmallMachineFitsOnOnePageWithTitleTapeAndEveryInstruction) {
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath("palindrom.pdf");
    ArbeitsblattAlsPdf((kBeispiele + "/palindrom.tm").toStdString(), pdf.toStdString());
    const QStringList seiten = Seiten(pdf);
    ASSERT_EQ(seiten.size(), 1);
    const QString& text = seiten[0];
    EXPECT_TRUE(text.startsWith("palindrom.tm")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("Kopf"));
    EXPECT_TRUE(text.contains("Zustandsdiagramm"));
    EXPECT_TRUE(text.contains("Seite 1 von 1"));
    TMaschine m;
    m.LadenAusDatei((kBeispiele + "/palindrom.tm").toStdString());
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        EXPECT_TRUE(text.contains(Zeile(m.Tafel->Befehl(i)))) << i;
    // The tape: the head's symbol and the word right of it, cell by cell.
    EXPECT_TRUE(text.contains("a b b a b b a")) << text.toStdString();
}

TEST(Arbeitsblatt, AThousandInstructionsTakeSeveralPagesAndStandInsForSymbolsWithoutAGlyph) {
    QTemporaryDir ordner;
    // 125 states reading eight symbols each; two of them without a glyph.
    TMaschine m;
    const char symbole[] = {'a', 'b', 'c', 'd', 'e', 'f', '\x01', '\x7f'};
    for (std::int32_t z = 0; z < 125; ++z)
        for (char c : symbole) {
            auto b = std::make_unique<TBefehl>();
            b->Setzen(z, c, c == 'a' ? 'b' : c, 'R', (z * 7 + c) % 125, false);
            m.Tafel->Einfuegen(std::move(b));
        }
    ASSERT_EQ(m.Tafel->Count(), 1000);
    m.Band->Setzen("", '\x01', "a");
    const std::string datei = ordner.filePath("lang.tm").toStdString();
    m.SpeichernInDatei(datei);
    const QString pdf = ordner.filePath("lang.pdf");
    ArbeitsblattAlsPdf(datei, pdf.toStdString());

    const QStringList seiten = Seiten(pdf);
    ASSERT_GT(seiten.size(), 5);
    const QString alles = seiten.join(QLatin1Char('\n'));
    for (qsizetype s = 0; s < seiten.size(); ++s)
        EXPECT_TRUE(
            seiten[s].contains(QStringLiteral("Seite %1 von %2").arg(s + 1).arg(seiten.size())))
            << s;
    // Every instruction once, in the table's order, with its stand-ins.
    qsizetype ab = 0;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const QString zeile = Zeile(m.Tafel->Befehl(i));
        const qsizetype wo = alles.indexOf(zeile + QLatin1Char('\n'), ab);
        ASSERT_GE(wo, 0) << zeile.toStdString();
        ab = wo + zeile.size();
    }
    EXPECT_TRUE(alles.contains(AnzeigeZeichen(1)));
    EXPECT_TRUE(alles.contains(AnzeigeZeichen(0x7f)));
    EXPECT_FALSE(alles.contains(QChar(1)));
    // Two columns a page: the second line of a page's text holds two instructions.
    EXPECT_TRUE(Seiten(pdf, true)[2].contains(
        QRegularExpression(QStringLiteral("Z\\d+ a : b R Z\\d+ Z\\d+ . : . R Z\\d+"))));
}

TEST(Arbeitsblatt, CommandLineWritesThePdfOrSaysInGermanWhyNot) {
    QTemporaryDir ordner;
    const struct {
        const char* name;
        QString pdf;
        QString maschine;
        int status;
        const char* meldung;
    } faelle[] = {
        {"geschrieben", ordner.filePath("a.pdf"), kBeispiele + "/palindrom.tm", 0, ""},
        {"Maschine fehlt", ordner.filePath("b.pdf"), ordner.filePath("fehlt.tm"), 1,
         "kann nicht gelesen werden"},
        {"Ordner fehlt", ordner.filePath("fehlt/c.pdf"), kBeispiele + "/palindrom.tm", 1,
         "kann nicht geschrieben werden"},
    };
    for (const auto& f : faelle) {
        QProcess p;
        p.start(QStringLiteral(ZELLOMAT_PROGRAMM), {"--arbeitsblatt", f.pdf, f.maschine});
        ASSERT_TRUE(p.waitForFinished(60000)) << f.name;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << f.name;
        EXPECT_EQ(p.exitCode(), f.status) << f.name;
        EXPECT_EQ(QFile::exists(f.pdf), f.status == 0) << f.name;
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        if (f.status != 0) {
            EXPECT_TRUE(fehler.contains(QString::fromLatin1(f.meldung))) << fehler.toStdString();
        }
    }
    EXPECT_EQ(Seiten(ordner.filePath("a.pdf")).size(), 1);
}

} // namespace
