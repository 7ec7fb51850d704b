/*
 * Words the message for a tape too long for the text editor, grouping its counts by a helper.
 */
#include "model/eingabe/UBandText.h"

std::string MitPunkten(std::size_t zahl) {
    std::string ziffern = std::to_string(zahl);
    std::string r;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes in where a multiple of three digits remains: "20000003" gets one before index
        // 2 and one before index 5.
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            r += '.';
        r += ziffern[i];
    }
    return r;
}

std::string BandZuLangText(std::size_t zellen) {
    return "Das Band hat " + MitPunkten(zellen) +
           " Zellen: zu lang, um es hier als Text zu bearbeiten (hoechstens " +
           MitPunkten(kMaxBandText) +
           " Zellen). Ein neues Band eintippen und uebernehmen ersetzt es ganz; das ganze Band "
           "steht in der gespeicherten Datei.";
}
