#pragma once
// Vietnamese order: lists write the family name first («Nguyễn Văn An»); the middle name «Văn» marks a man,
// «Thị» a woman.

#include <algorithm>
#include <string_view>

namespace tallivor::split {

// Returns whether the word is one of the common Vietnamese family names, with or without its accents.
inline bool IsVietnameseFamilyName(std::u16string_view word)
{
    constexpr std::u16string_view names[] = {
        u"Nguyễn", u"Nguyen", u"Trần", u"Tran", u"Lê", u"Le", u"Phạm", u"Pham", u"Hoàng", u"Hoang", u"Huỳnh",
        u"Huynh", u"Phan", u"Vũ", u"Vu", u"Võ", u"Vo", u"Đặng", u"Dang", u"Bùi", u"Bui", u"Đỗ", u"Do", u"Hồ",
        u"Ho", u"Ngô", u"Ngo", u"Dương", u"Duong", u"Lý", u"Ly"};
    return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

// Returns the gender letter of a Vietnamese middle name, 0 for any other word.
inline char16_t VietnameseMiddleNameLetter(std::u16string_view word)
{
    if (word == u"Văn" || word == u"Van") {
        return u'M';
    }
    return word == u"Thị" || word == u"Thi" ? u'F' : 0;
}

} // namespace tallivor::split
