/*
 * Holds the German wording as one compile-time constant, grouped by where it is used. Code picks a
 * pattern from kGerman and has its numbered placeholders filled by position: ExplanationText does
 * so for the Explanation group, ClassPool for messages of the Pool group. The patterns carry no
 * values of their own except limits fixed in code, such as 2147483647 trials or the 2 and 3
 * standard errors of the verdicts, and these must be kept equal to the code by hand.
 */
#pragma once

#include "report/Texts.h"

// The German texts, the ones the program shows (the shape and each
// pattern's values: Texts.h).

namespace report {

// The designated initializers must keep the order of the members in Texts. A placeholder's number
// is the position of its value in the call, so a text may repeat or reorder them: Run with 82, 73
// and 0.8902 reads "73/82 ≈ 0.8902". Alternatives filled by one call, such as Run and RunOne or
// Above and Below, need the same numbering. NormalTails is ordered by the heads thrown: entry 2
// shows two heads, then tails. Spaces at the ends count: Pool.InFile ends in one because the
// message is joined straight on. Explanation patterns have none, nor a line end, as
// ExplanationText adds both.
inline constexpr Texts kGerman = {
    .Lines = {
        .TrialNumber = "Versuch: ",
        .TrialDigit = "\tZufallszahl: ",
        .DoubleHeadedTail = "\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1",
        .NormalTails = {
            "\tMünze: normal\tResultat:  0",
            "\tMünze: normal\tResultat:  1 0",
            "\tMünze: normal\tResultat:  1 1 0",
            "\tMünze: normal\tResultat:  1 1 1 0",
            "\tMünze: normal\tResultat:  1 1 1 1 0",
            "\tMünze: normal\tResultat:  1 1 1 1 1 0",
            "\tMünze: normal\tResultat:  1 1 1 1 1 1",
        },
        .Count = "Anzahl Ziehungen: {0}",
        .FiveHeads = "Anzahl Ziehungen mit 5mal Kopf: {0}",
        .SixHeads = "Anzahl Ziehungen mit 6mal Kopf: {0}, davon Doppelkopf: {1}, Normal: {2}",
        .Frequency = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:{0}",
    },
    .Explanation = {
        .Heading = "Warum {0}?",
        .Coins = "Im Beutel liegen {0} Münzen: eine Doppelkopf-Münze, die bei jedem Wurf Kopf zeigt, und {1} normale "
                 "Münzen. Jede wird mit der Wahrscheinlichkeit {2} gezogen.",
        .Throws = "Eine normale Münze zeigt mit der Wahrscheinlichkeit {0} Kopf, fünfmal hintereinander also mit "
                  "({0}){1} = {2} und sechsmal mit ({0}){3} = {4}. Die Doppelkopf-Münze zeigt beides sicher, mit der "
                  "Wahrscheinlichkeit 1.",
        .Sums = "Fünfmal Kopf hat eine Ziehung also mit der Wahrscheinlichkeit {0} · 1 + {1} · {2} = {3} + {4} = {5}, "
                "sechsmal Kopf mit {0} · 1 + {1} · {6} = {7} + {8} = {9}.",
        .DoubleHeadedShare = "Von den Ziehungen mit fünfmal Kopf kommen {0} : {1} = {2} ≈ {3}\u00A0% von der "
                             "Doppelkopf-Münze: Fünfmal Kopf macht es wahrscheinlich, dass sie gezogen wurde.",
        .SixthHeads = "Nach fünfmal Kopf kommt deshalb nicht mit der Wahrscheinlichkeit {0} nochmals Kopf, sondern mit "
                      "{1} : {2} = {3}.",
        .RunNone = "In diesem Versuch hatten {0} Ziehungen fünfmal Kopf: Es gibt noch keine Häufigkeit, die sich mit "
                   "{1} vergleichen ließe.",
        .RunOne = "In diesem Versuch hatte {0} Ziehung fünfmal Kopf, {1} davon auch ein sechstes Mal: Die Häufigkeit "
                  "ist {1}/{0} ≈ {2}.",
        .Run = "In diesem Versuch hatten {0} Ziehungen fünfmal Kopf, {1} davon auch ein sechstes Mal: Die Häufigkeit "
               "ist {1}/{0} ≈ {2}.",
        .StandardError = "Bei {0} Ziehungen mit fünfmal Kopf weicht sie zufällig von {1} ab, typisch um einen "
                         "Standardfehler √(p · (1 − p) / {0}) ≈ {2} mit p = {1}.",
        .TooFew = "Für ein Urteil, ob sie zufällig von {0} abweicht, ist der Versuch zu klein: Dazu braucht es "
                  "mindestens {1} Ziehungen mit fünfmal Kopf.",
        .Hit = "Sie trifft {0} genau.",
        .Above = "Sie liegt {0} über {1}, das sind {2} Standardfehler.",
        .Below = "Sie liegt {0} unter {1}, das sind {2} Standardfehler.",
        .BelowTwo = "Abweichungen von weniger als 2 Standardfehlern sind gewöhnlicher Zufall.",
        .FromTwo = "Abweichungen von 2 Standardfehlern und mehr kommen nur in etwa 1 von 20 Versuchen vor.",
        .FromThree = "Abweichungen von 3 Standardfehlern und mehr kommen nur in etwa 3 von 1000 Versuchen vor.",
    },
    .Tree = {
        .AllTrials = "alle Ziehungen",
        .DoubleHeaded = "Doppelkopf-Münze",
        .Normal = "normale Münze",
        .FiveHeads = "fünfmal Kopf",
        .NotFiveHeads = "nicht fünfmal Kopf",
        .SixthHeads = "6. Wurf Kopf",
        .SixthTails = "6. Wurf Zahl",
        .DoubleHeadedAfterFive = "P(Doppelkopf-Münze | fünfmal Kopf)",
        .HeadsAfterFive = "P(Kopf | fünfmal Kopf)",
        .Title = "Wahrscheinlichkeitsbaum dieses Versuchs: Anzahl Ziehungen {0}, davon mit fünfmal Kopf {1}, davon "
                 "mit der Doppelkopf-Münze {2}.",
        .AfterFive = "{0} = {1}, Häufigkeit im Versuch {2}",
        .Trials = "{0} im Versuch",
        .Expected = "erwartet {0}",
    },
    .Chart = {
        .Title = "Häufigkeit von sechsmal Kopf unter den Ziehungen mit fünfmal Kopf, gegen die Anzahl Ziehungen: "
                 "Anzahl Ziehungen {0}, Häufigkeit {1}, gegen {2}.",
        .TrialsAxis = "Anzahl Ziehungen",
        .FrequencyAxis = "Häufigkeit",
        .Thousands = "{0}\u202F000",
        .Millions = "{0}\u202FMio.",
        .Billions = "{0}\u202FMrd.",
        .Legend = "Ziehungen:",
        .TotalLegend = "alle zusammen {0}",
        .WholeAxis = "Achse von 0 bis 1",
    },
    .Page = {
        .RunnerLost = "Der Versuch wurde abgebrochen, weil sein Worker beendet wurde. Der Zufallsgenerator steht "
                      "wieder wie vor dem Versuch.",
        .RunStopped = "Der Versuch wurde abgebrochen. Der nächste Versuch zieht weiter, als hätte es ihn nie "
                      "gegeben.",
        .MemoCopied = "Das Memo ist in der Zwischenablage.",
        .MemoNotCopied = "Das Memo ließ sich nicht kopieren.",
        .MemoSelected = "Das ganze Memo ist ausgewählt.",
        .MemoEmptied = "Das Memo ist leer.",
        .MemoFile = "muenzexperiment-memo.txt",
        .RecordsFile = "muenzexperiment-versuche.csv",
        .ChartFile = "muenzexperiment-diagramm.svg",
        .TreeFile = "muenzexperiment-baum.svg",
        .ProjectorView = "Beamer-Ansicht",
        .StartFresh = "Der nächste Versuch zieht vom Startwert {0} an, vom Anfang seiner Folge.",
        .StartGoesOn = "Der nächste Versuch zieht weiter in der Folge des Startwerts {0}.",
        .NoStartValue = "„{0}“ ist kein Startwert: Ein Startwert ist eine ganze Zahl von 0 bis {1}. Der "
                        "Zufallsgenerator zieht weiter wie bisher.",
        .LinkCount = "{0}=„{1}“ in der Adresse ist keine Anzahl von 0 bis {2} und bleibt unbeachtet.",
        .LinkListed = "{0}=„{1}“ in der Adresse ist weder 0 noch 1 und bleibt unbeachtet.",
        .LinkStartValue = "{0}=„{1}“ in der Adresse ist kein Startwert von 0 bis {2} und bleibt unbeachtet.",
        .ShareLink = "Link teilen",
        .ShareTitle = "Link zu diesen Einstellungen",
        .ShareCode = "QR-Code des Links",
        .LinkCopied = "Der Link ist in der Zwischenablage.",
        .LinkNotCopied = "Der Link ließ sich nicht in die Zwischenablage kopieren. Er ist markiert und lässt sich "
                         "von Hand kopieren.",
        .LinkTooLong = "Der Link ist zu lang für einen QR-Code.",
        .ShareClose = "Schließen",
    },
    .Pool = {
        .InFile = "„{0}“: ",
        .AtLine = "„{0}“, Zeile {1}: ",
        .TooLarge = "Die Datei ist größer als {0} MB; gespeicherte Versuche sind viel kleiner.",
        .Empty = "Die Datei ist leer.",
        .Header = "Das sind keine gespeicherten Versuche: Die erste Zeile muss die Spaltennamen der Datei "
                  "„Versuche als CSV speichern“ enthalten.",
        .UnclosedQuote = "Ein Anführungszeichen wird nicht geschlossen.",
        .FieldCount = "Die Zeile hat {0} Felder, ein gespeicherter Versuch {1}.",
        .NoStartValue = "„{0}“ ist kein Startwert.",
        .NoCount = "„{0}“ ist keine Anzahl.",
        .Contradiction = "Die Anzahlen widersprechen sich.",
        .MissingQuotient = "Die Häufigkeit fehlt.",
        .WrongQuotient = "Die Häufigkeit „{0}“ passt nicht zu den Anzahlen.",
        .TooManyTrials = "Die Versuche der Datei haben zusammen mehr als 2147483647 Ziehungen.",
        .TooManyInClass = "Mit dieser Datei hätte die Klasse zusammen mehr als 2147483647 Ziehungen; sie wird nicht "
                          "mitgezählt.",
        .FileRead = "1 Datei gelesen",
        .FilesRead = "{0} Dateien gelesen",
        .LeftOut = ", {0} ausgelassen",
        .CopyOf = "Kopie von „{0}“",
        .ClassTotal = "Klasse zusammen",
        .Pooled = "Die Klasse zusammen: Häufigkeit {0} ± {1} (zwei Standardfehler), gegen {2}.",
        .Within = "Der Abstand zu {0} ist kleiner als zwei Standardfehler: gewöhnlicher Zufall.",
        .Beyond = "Der Abstand zu {0} ist zwei Standardfehler oder mehr: Das kommt nur in etwa 1 von 20 Klassen vor.",
        .NoFiveHeads = "Die Klasse hat noch keine Ziehung mit fünfmal Kopf.",
        .ChartTitle = "Häufigkeit jeder Datei gegen ihre Ziehungen mit fünfmal Kopf, mit {0} und zwei Standardfehlern "
                      "darum: {1} Dateien, die Klasse zusammen {2} bei {3} Ziehungen mit fünfmal Kopf.",
        .FiveHeadsAxis = "Ziehungen mit 5mal Kopf",
        .Legend = "Häufigkeit:",
        .FileLegend = "einer Datei",
        .ClassLegend = "der Klasse",
        .FunnelLegend = "± 2 Standardfehler",
        .PoolFile = "muenzexperiment-klasse.csv",
        .Emptied = "Die Klasse ist leer.",
        .WithoutWorker = "Dieser Browser liest die Dateien nicht: Er startet keinen Worker, der sie lesen könnte.",
    },
};

}  // namespace report
