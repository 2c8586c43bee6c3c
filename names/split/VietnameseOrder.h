#pragma once
// Vietnamese order: lists write the family name first («Nguyễn Văn An»); the middle name «Văn» marks a man,
// «Thị» a woman.

#include <string_view>

namespace tallivor::split {

// Returns whether the word is one of the common Vietnamese family names, with or without its accents.
inline bool IsVietnameseFamilyName(std::u16string_view word)
{
    if (word.size() < 2 || word.size() > 6) {
        return false;
    }
    // By first letter: this runs for the first word of every name.
    switch (word[0]) {
    case u'N':
        return word == u"Nguyễn" || word == u"Nguyen" || word == u"Ngô" || word == u"Ngo";
    case u'T':
        return word == u"Trần" || word == u"Tran";
    case u'L':
        return word == u"Lê" || word == u"Le" || word == u"Lý" || word == u"Ly";
    case u'P':
        return word == u"Phạm" || word == u"Pham" || word == u"Phan";
    case u'H':
        return word == u"Hoàng" || word == u"Hoang" || word == u"Huỳnh" || word == u"Huynh" || word == u"Hồ" ||
               word == u"Ho";
    case u'V':
        return word == u"Vũ" || word == u"Vu" || word == u"Võ" || word == u"Vo";
    case u'Đ':
        return word == u"Đặng" || word == u"Đỗ";
    case u'D':
        return word == u"Dang" || word == u"Do" || word == u"Dương" || word == u"Duong";
    case u'B':
        return word == u"Bùi" || word == u"Bui";
    default:
        return false;
    }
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
