#pragma once

#include <QStringView>

// Where a trapped procedure says it failed; the texts are part of the error
// message that support asks users to send, so they never change.
namespace brindlewick::platform::locations {

inline constexpr QStringView kPushButton1_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton1_Click ";
inline constexpr QStringView kPushButton2_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton2_Click ";
inline constexpr QStringView kPushButton3_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton3_Click ";
inline constexpr QStringView kPushButton4_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton4_Click ";
inline constexpr QStringView kPushButton5_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton5_Click ";
inline constexpr QStringView kForm_Load = u"in Brindlewick2021/08/31.Form1.Form_Load ";
inline constexpr QStringView kPushButton6_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton6_Click ";
inline constexpr QStringView kPushButton7_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton7_Click ";
inline constexpr QStringView kPushButton8_Click =
    u"in Brindlewick2021/08/31.Form1.PushButton8_Click ";
inline constexpr QStringView kGetSubDirectories2016 =
    u"in KestruneTitle2021/08/31.AddFolder.GetSubDirectories2016 ";

}  // namespace brindlewick::platform::locations
