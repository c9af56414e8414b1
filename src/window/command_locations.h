/*
 * Holds the fixed location texts that the window's list, result, clipboard and help commands give
 * when they fail. All of them share one prefix and the same form, ending in the command's name and
 * a blank. Since support searches for these exact texts, changing one means reports made before
 * the change no longer match it.
 */
#pragma once

#include <QStringView>

// Where the window's newer commands say they failed, in the form of the
// locations in platform/error_locations.h; support finds them by these texts.
namespace brindlewick::window::command_locations {

// The trailing blank is part of each text, so keep it on any text added here.
inline constexpr QStringView kStopJoining = u"in Brindlewick2021/08/31.Form1.StopJoining ";
inline constexpr QStringView kRemoveEntry = u"in Brindlewick2021/08/31.Form1.RemoveEntry ";
inline constexpr QStringView kSortByName = u"in Brindlewick2021/08/31.Form1.SortByName ";
inline constexpr QStringView kReverseOrder = u"in Brindlewick2021/08/31.Form1.ReverseOrder ";
inline constexpr QStringView kRemoveDuplicates =
    u"in Brindlewick2021/08/31.Form1.RemoveDuplicates ";
inline constexpr QStringView kOpenContainingFolder =
    u"in Brindlewick2021/08/31.Form1.OpenContainingFolder ";
inline constexpr QStringView kCopyPath = u"in Brindlewick2021/08/31.Form1.CopyPath ";
inline constexpr QStringView kUndoListChange = u"in Brindlewick2021/08/31.Form1.UndoListChange ";
inline constexpr QStringView kRedoListChange = u"in Brindlewick2021/08/31.Form1.RedoListChange ";
inline constexpr QStringView kShowAbout = u"in Brindlewick2021/08/31.Form1.ShowAbout ";
inline constexpr QStringView kOpenHomePage = u"in Brindlewick2021/08/31.Form1.OpenHomePage ";
inline constexpr QStringView kChooseOutputName =
    u"in Brindlewick2021/08/31.Form1.ChooseOutputName ";
inline constexpr QStringView kOpenResult = u"in Brindlewick2021/08/31.Form1.OpenResult ";
inline constexpr QStringView kShowResultInFolder =
    u"in Brindlewick2021/08/31.Form1.ShowResultInFolder ";
inline constexpr QStringView kCopyJoinedText = u"in Brindlewick2021/08/31.Form1.CopyJoinedText ";
inline constexpr QStringView kSaveList = u"in Brindlewick2021/08/31.Form1.SaveList ";
inline constexpr QStringView kOpenList = u"in Brindlewick2021/08/31.Form1.OpenList ";

}  // namespace brindlewick::window::command_locations
