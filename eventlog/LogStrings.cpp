/*
 * Fills one LogStrings object from the string table on the first call of Get and hands out that
 * same object from then on. The weekday, month and fault-word arrays are loaded by adding an index
 * to a first resource ID, so those IDs must stay consecutive and in the order in which the arrays
 * are indexed.
 */
#include "eventlog/LogStrings.h"
#include "res/resource.h"

namespace {
LogStrings Load()
{
    LogStrings s;
    s.noText = LoadStr(IDS_LOG_NO_TEXT);
    s.invalidDate = LoadStr(IDS_LOG_INVALID_DATE);
    s.unknownEvent = LoadStr(IDS_LOG_UNKNOWN_EVENT);
    s.titleAlarm = LoadStr(IDS_LOG_TITLE_ALARM);
    s.titleAutoOff = LoadStr(IDS_LOG_TITLE_AUTO_OFF);
    s.titleManualOff = LoadStr(IDS_LOG_TITLE_MANUAL_OFF);
    s.titleManualOn = LoadStr(IDS_LOG_TITLE_MANUAL_ON);
    s.user = LoadStr(IDS_LOG_USER);
    for (int i = 0; i < 7; ++i) s.weekday[i] = LoadStr(IDS_LOG_WEEKDAY_FIRST + i);
    for (int i = 0; i < 12; ++i) s.month[i] = LoadStr(IDS_MONTH_FIRST + i);
    s.lineComma = LoadStr(IDS_LOG_LINE_COMMA);
    s.lineShort = LoadStr(IDS_LOG_LINE_SHORT);
    s.unitFault = LoadStr(IDS_LOG_UNIT_FAULT);
    s.areas = LoadStr(IDS_LOG_AREAS);
    s.tamperS = LoadStr(IDS_LOG_TAMPER_S);
    s.section = LoadStr(IDS_LOG_SECTION);
    s.duressCode = LoadStr(IDS_LOG_DURESS_CODE);
    s.sourcePanel = LoadStr(IDS_LOG_SOURCE_PANEL);
    s.sourceCentral = LoadStr(IDS_LOG_SOURCE_CENTRAL);
    s.sourceSubcentral = LoadStr(IDS_LOG_SOURCE_SUBCENTRAL);
    for (int i = 0; i < 4; ++i) s.unitFaultWord[i] = LoadStr(IDS_LOG_UNIT_FAULT_FIRST + i);
    for (int i = 0; i < 7; ++i) s.sourceFaultWord[i] = LoadStr(IDS_LOG_SOURCE_FAULT_FIRST + i);
    return s;
}
}

const LogStrings& LogStrings::Get()
{
    // Load runs when control first passes here, so Get must not be called before the string
    // resources can be loaded: the texts are not fetched again.
    static const LogStrings strings = Load();
    return strings;
}
