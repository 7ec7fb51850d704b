#pragma once
// The table editor: instructions are typed, replaced, browsed, copied back and deleted.

#include "model/UMaschine.h"

#include <QWidget>

#include <memory>
#include <string_view>

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    /// Fired after the window changed the table; empty = skipped.
    TNotifyEvent OnAenderung;

    /// Reads an instruction from the notation with the head commands of Maschine's tape:
    /// nullptr for a rejected text, EIntOverflow for a number of ten or more digits.
    std::unique_ptr<TBefehl> BefehlAusText(std::string_view text);

    /// The machine's tape and table were replaced (menu "Neu"): bind to the new table at once.
    void MaschineErsetzt();
};

extern TForm4* Form4;
