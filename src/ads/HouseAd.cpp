/*
 * Holds the built-in list of ads and picks an ad's texts for a language. Each ad carries its
 * translations with it, so whoever draws one can keep the whole ad and call InLanguage again when
 * the language changes, without going back to the list.
 */
#include "ads/HouseAd.h"

// Works on a copy and leaves this ad untouched. The copy keeps its id, icon, accent and
// translations, so it can itself be put into another language.
HouseAd HouseAd::InLanguage(int language) const {
    HouseAd out = *this;
    // A negative index or one past the list keeps the ad's own texts: with five translations, 4 is
    // the last that counts and 5 falls back. An ad without translations falls back for every
    // index.
    if (language < 0 || language >= static_cast<int>(translations.size())) return out;
    const Texts& t = translations[static_cast<size_t>(language)];
    // Each text falls back by itself, so a translation with just a title still shows the ad's own
    // subtitle and button text.
    if (!t.title.empty()) out.title = t.title;
    if (!t.subtitle.empty()) out.subtitle = t.subtitle;
    if (!t.buttonText.empty()) out.buttonText = t.buttonText;
    return out;
}

// Builds a new list at each call. The rows of translations are found by position, so their order
// must stay that of the language indexes: row 3 of the first ad gives "Tagesrätsel". Row 0 repeats
// the ad's own texts, and a change to one needs the same change to the other.
std::vector<HouseAd> HouseAd::Defaults() {
    using engine::Color;
    // Calls to action stay short: on the banner they share a small capsule.
    return {
        {"daily",
         "Daily Puzzle",
         "A new quotation hides in the letters every day.",
         "PLAY TODAY",
         "calendar.svg",
         Color::FromBytes(76, 111, 255),
         {{"Daily Puzzle", "A new quotation hides in the letters every day.", "PLAY TODAY"},
          {"Reto diario", "Cada día se esconde una nueva cita entre las letras.", "JUGAR HOY"},
          {"Desafio diário", "Todo dia uma nova citação se esconde entre as letras.", "JOGAR HOJE"},
          {"Tagesrätsel", "Jeden Tag steckt ein neues Zitat in den Buchstaben.", "JETZT SPIELEN"},
          {"Défi du jour", "Chaque jour, une citation se cache dans les lettres.", "JOUER"}}},
        {"themes",
         "Fresh Themes",
         "Clear packs to unlock new colours for your board.",
         "SEE THEMES",
         "themes.svg",
         Color::FromBytes(171, 71, 188),
         {{"Fresh Themes", "Clear packs to unlock new colours for your board.", "SEE THEMES"},
          {"Temas nuevos", "Completa capítulos y desbloquea nuevos colores para tu tablero.", "VER TEMAS"},
          {"Temas novos", "Complete capítulos e libere novas cores para o seu tabuleiro.", "VER TEMAS"},
          {"Neue Themen", "Schließe Kapitel ab und schalte neue Farben für dein Spielfeld frei.",
           "ZU DEN THEMEN"},
          {"Nouveaux thèmes", "Termine des chapitres pour débloquer de nouvelles couleurs de plateau.",
           "VOIR LES THÈMES"}}},
        {"quests",
         "Quests",
         "Finish quests and collect bonus gold.",
         "VIEW QUESTS",
         "quests.svg",
         Color::FromBytes(38, 166, 154),
         {{"Quests", "Finish quests and collect bonus gold.", "VIEW QUESTS"},
          {"Misiones", "Completa misiones y consigue oro extra.", "VER MISIONES"},
          {"Missões", "Complete missões e ganhe ouro extra.", "VER MISSÕES"},
          {"Aufgaben", "Erfülle Aufgaben und sammle Bonus-Gold.", "ZU DEN AUFGABEN"},
          {"Quêtes", "Termine des quêtes et gagne de l'or en bonus.", "VOIR LES QUÊTES"}}},
        {"gift",
         "Daily Gift",
         "Spin the wheel once a day for a free reward.",
         "SPIN NOW",
         "gift.svg",
         Color::FromBytes(255, 112, 67),
         {{"Daily Gift", "Spin the wheel once a day for a free reward.", "SPIN NOW"},
          {"Regalo diario", "Gira la ruleta una vez al día y llévate un premio gratis.", "GIRAR AHORA"},
          {"Presente diário", "Gire a roleta uma vez por dia e ganhe um prêmio grátis.", "GIRAR AGORA"},
          {"Tagesgeschenk", "Dreh einmal am Tag das Glücksrad und hol dir eine Gratis-Belohnung.",
           "JETZT DREHEN"},
          {"Cadeau du jour", "Fais tourner la roue une fois par jour et gagne un cadeau.", "TOURNER"}}},
    };
}
