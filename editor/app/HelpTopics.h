#pragma once
// The context numbers under which the help file maps its pages (resources/help/Velquandrix.hhp
// names the same numbers in its map).
enum HelpTopic
{
    HelpQuickReference = 1,
    HelpPrint = 4,
    HelpOverlay = 6,
    HelpToolBox = 7,
    HelpHowTo = 8,
    HelpTutorials = 9,
    HelpContents = 10,
    HelpPreferences = 11
};

// Every topic the program opens, for whoever checks the help file against them.
const HelpTopic kHelpTopicsAsked[] = {HelpQuickReference, HelpPrint,     HelpOverlay,  HelpToolBox,
                                      HelpHowTo,          HelpTutorials, HelpContents, HelpPreferences};
