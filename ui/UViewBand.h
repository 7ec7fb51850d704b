#pragma once
// The tape editor: puts a word on the tape with the head on a marked cell.

#include "model/UMaschine.h"

#include <QWidget>

#include <memory>

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    /// Fired after the window replaced the tape; empty = skipped.
    TNotifyEvent OnAenderung;

    /// The machine's tape and table were replaced (menu "Neu"): bind to the new tape at once.
    void MaschineErsetzt();
};

extern TForm2* Form2;
