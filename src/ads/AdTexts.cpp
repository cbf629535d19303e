/*
 * Builds the texts by position: rows follow the language index and strings the field order of
 * AdTexts, while the empty first row takes the English member defaults.
 */
#include "ads/AdTexts.h"

std::vector<AdTexts> AdTexts::Defaults() {
    return {
        AdTexts{},
        {"ANUNCIO", "ANUNCIO DE PRUEBA", "Anuncio", "Recompensa en {0} s", "¡Recompensa conseguida!"},
        {"ANÚNCIO", "ANÚNCIO DE TESTE", "Anúncio", "Recompensa em {0} s", "Recompensa garantida!"},
        {"WERBUNG", "TESTWERBUNG", "Werbung", "Belohnung in {0} s", "Belohnung erhalten!"},
        // French keeps a no-break space before "!".
        {"PUB", "PUB DE TEST", "Pub", "Récompense dans {0} s", "Récompense obtenue\u00A0!"},
    };
}
