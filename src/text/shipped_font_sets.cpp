#include "text/shipped_font_sets.h"

#include <iterator>

namespace papyrin {
namespace {

constexpr const char* Sym = "Symbol";
constexpr const char* Sans = "Arial";

// One key of a set: the key's unshifted character, the codes it types unshifted and
// shifted (0: nothing) and the faces that hold them.
struct SetKey {
    int set;
    uint8_t key;
    uint8_t plain;
    const char* plainFace;
    uint8_t shifted;
    const char* shiftedFace;
};

// Codes of the Symbol face where the face's own layout does not put the glyph on the key
// of its Latin letter.
constexpr SetKey Table[] = {
    // F2: Greek, each letter on the key of its Latin transcription (the Symbol face's own
    // layout), lower case unshifted, capitals shifted (ς and ϑ on the shifted v and j).
    {2, 'a', 'a', Sym, 'A', Sym},
    {2, 'b', 'b', Sym, 'B', Sym},
    {2, 'c', 'c', Sym, 'C', Sym},
    {2, 'd', 'd', Sym, 'D', Sym},
    {2, 'e', 'e', Sym, 'E', Sym},
    {2, 'f', 'f', Sym, 'F', Sym},
    {2, 'g', 'g', Sym, 'G', Sym},
    {2, 'h', 'h', Sym, 'H', Sym},
    {2, 'i', 'i', Sym, 'I', Sym},
    {2, 'j', 'j', Sym, 'J', Sym},
    {2, 'k', 'k', Sym, 'K', Sym},
    {2, 'l', 'l', Sym, 'L', Sym},
    {2, 'm', 'm', Sym, 'M', Sym},
    {2, 'n', 'n', Sym, 'N', Sym},
    {2, 'o', 'o', Sym, 'O', Sym},
    {2, 'p', 'p', Sym, 'P', Sym},
    {2, 'q', 'q', Sym, 'Q', Sym},
    {2, 'r', 'r', Sym, 'R', Sym},
    {2, 's', 's', Sym, 'S', Sym},
    {2, 't', 't', Sym, 'T', Sym},
    {2, 'u', 'u', Sym, 'U', Sym},
    {2, 'v', 'v', Sym, 'V', Sym},
    {2, 'w', 'w', Sym, 'W', Sym},
    {2, 'x', 'x', Sym, 'X', Sym},
    {2, 'y', 'y', Sym, 'Y', Sym},
    {2, 'z', 'z', Sym, 'Z', Sym},

    // F3: operators and relations.
    {3, '<', 0xA3, Sym, 0xB3, Sym}, // ≤ ≥
    {3, '0', 0xB9, Sym, 0xBA, Sym}, // ≠ ≡
    {3, '+', 0xB1, Sym, 0xD7, Sym}, // ± ⋅
    {3, '-', 0x2D, Sym, 0xB8, Sym}, // − ÷
    {3, '.', 0xD7, Sym, 0xB4, Sym}, // ⋅ ×
    {3, 'q', 0xBB, Sym, 0x40, Sym}, // ≈ ≅
    {3, 'w', 0xD6, Sym, 0xA5, Sym}, // √ ∞
    {3, 'e', 0xCE, Sym, 0xCF, Sym}, // ∈ ∉
    {3, 't', 0xCC, Sym, 0xCD, Sym}, // ⊂ ⊆
    {3, 'u', 0xC8, Sym, 0xC7, Sym}, // ∪ ∩
    {3, 'o', 0xC6, Sym, 0xC6, Sym}, // ∅
    {3, 'p', 0xD0, Sym, 0x5E, Sym}, // ∠ ⊥
    {3, 's', 0xE5, Sym, 0xD5, Sym}, // ∑ ∏
    {3, 'd', 0xB6, Sym, 0xD1, Sym}, // ∂ ∇
    {3, 'f', 0xF2, Sym, 0xF2, Sym}, // ∫
    {3, 'g', 0xB5, Sym, 0x7E, Sym}, // ∝ ∼
    {3, 'y', 0xC9, Sym, 0xCA, Sym}, // ⊃ ⊇
    {3, 'k', 0xC5, Sym, 0xC4, Sym}, // ⊕ ⊗
    {3, 'm', 0xA4, Sym, 0x7C, Sym}, // ⁄ |
    {3, '1', 0x3C, Sym, 0x3E, Sym}, // < >
    {3, '2', 0x3D, Sym, 0x2B, Sym}, // = +

    // F4: arrows and logic.
    {4, 'a', 0xAC, Sym, 0xDC, Sym}, // ← ⇐
    {4, 'd', 0xAE, Sym, 0xDE, Sym}, // → ⇒
    {4, 'w', 0xAD, Sym, 0xDD, Sym}, // ↑ ⇑
    {4, 's', 0xAF, Sym, 0xDF, Sym}, // ↓ ⇓
    {4, 'q', 0xAB, Sym, 0xDB, Sym}, // ↔ ⇔
    {4, 'e', 0xBF, Sym, 0xBF, Sym}, // ↵
    {4, 'u', 0xD9, Sym, 0xDA, Sym}, // ∧ ∨
    {4, 'n', 0xD8, Sym, 0xD8, Sym}, // ¬
    {4, 'f', 0x22, Sym, 0x24, Sym}, // ∀ ∃
    {4, 'x', 0xC5, Sym, 0xC4, Sym}, // ⊕ ⊗
    {4, 't', 0x5C, Sym, 0x5C, Sym}, // ∴
    {4, 'r', 0x27, Sym, 0xCE, Sym}, // ∋ ∈
    {4, 'l', 0xE0, Sym, 0xE0, Sym}, // ◊

    // F5: sets and numbers.
    {5, 'e', 0xCE, Sym, 0xCF, Sym},   // ∈ ∉
    {5, 't', 0xCC, Sym, 0xCB, Sym},   // ⊂ ⊄
    {5, 'z', 0xCD, Sym, 0xCA, Sym},   // ⊆ ⊇
    {5, 'y', 0xC9, Sym, 0xCA, Sym},   // ⊃ ⊇
    {5, 'u', 0xC8, Sym, 0xC7, Sym},   // ∪ ∩
    {5, 'o', 0xC6, Sym, 0xC6, Sym},   // ∅
    {5, 'm', 0x5C, Sans, 0x7C, Sym},  // \ |
    {5, '8', 0x7B, Sym, 0x7B, Sym},   // {
    {5, '9', 0x7D, Sym, 0x7D, Sym},   // }
    {5, 'i', 0xA5, Sym, 0xA5, Sym},   // ∞
    {5, 'p', 'p', Sym, 'P', Sym},     // π Π
    {5, 'w', 0xC3, Sym, 0xC0, Sym},   // ℘ ℵ
    {5, 'r', 0xC2, Sym, 0xC1, Sym},   // ℜ ℑ
    {5, '1', 0xB9, Sans, 0xBC, Sans}, // ¹ ¼
    {5, '2', 0xB2, Sans, 0xBD, Sans}, // ² ½
    {5, '3', 0xB3, Sans, 0xBE, Sans}, // ³ ¾
    {5, '5', '%', Sans, 0x89, Sans},  // % ‰
    {5, '+', 0xB1, Sym, 0xB1, Sym},   // ±
    {5, 'f', 0xA6, Sym, 0xA6, Sym},   // ƒ

    // F6: geometry and units.
    {6, 'g', 0xB0, Sans, 0xB0, Sans}, // °
    {6, 'm', 0xA2, Sym, 0xB2, Sym},   // ′ ″
    {6, 'p', 0x89, Sans, '%', Sans},  // ‰ %
    {6, 'u', 0xB5, Sans, 0xB5, Sans}, // µ
    {6, 'o', 'W', Sym, 'W', Sym},     // Ω
    {6, 'd', 'D', Sym, 'D', Sym},     // Δ
    {6, 'w', 0xD0, Sym, 0x5E, Sym},   // ∠ ⊥
    {6, 'k', 0x40, Sym, 0x7E, Sym},   // ≅ ∼
    {6, 'e', 0x80, Sans, 0xA3, Sans}, // € £
    {6, '2', 0xB2, Sans, 0xB2, Sans}, // ²
    {6, '3', 0xB3, Sans, 0xB3, Sans}, // ³
    {6, '.', 0xB7, Sans, 0xD7, Sans}, // · ×
    {6, 'l', 0xE0, Sym, 0xE0, Sym},   // ◊
    {6, 'r', 0xBD, Sym, 0xBE, Sym},   // ⏐ ⎯

    // F7: typographic signs for texts in formulas: quotes, dashes, fractions, sections.
    {7, '1', 0xBC, Sans, 0xB9, Sans}, // ¼ ¹
    {7, '2', 0xBD, Sans, 0xB2, Sans}, // ½ ²
    {7, '3', 0xBE, Sans, 0xB3, Sans}, // ¾ ³
    {7, '-', 0x96, Sans, 0x97, Sans}, // – —
    {7, '.', 0x85, Sans, 0x95, Sans}, // … •
    {7, ',', 0x84, Sans, 0x82, Sans}, // „ ‚
    {7, 'a', 0x93, Sans, 0x91, Sans}, // “ ‘
    {7, 's', 0xA7, Sans, 0xB6, Sans}, // § ¶
    {7, 'q', 0xAB, Sans, 0xBB, Sans}, // « »
    {7, 'e', 0x80, Sans, 0xA2, Sans}, // € ¢
    {7, 'y', 0xA5, Sans, 0xA3, Sans}, // ¥ £
    {7, 'c', 0xA9, Sans, 0xAE, Sans}, // © ®
    {7, 't', 0x86, Sans, 0x87, Sans}, // † ‡
    {7, 'x', 0xD7, Sans, 0xF7, Sans}, // × ÷
    {7, 'n', 0xAC, Sans, 0xA6, Sans}, // ¬ ¦

    // F8: the pieces of tall brackets, braces and integrals, one half row each, and the
    // angle brackets.
    {8, '8', 0xE6, Sym, 0xE9, Sym},  // ⎛ ⎡
    {8, 'i', 0xE7, Sym, 0xEA, Sym},  // ⎜ ⎢
    {8, 'k', 0xE8, Sym, 0xEB, Sym},  // ⎝ ⎣
    {8, '9', 0xF6, Sym, 0xF9, Sym},  // ⎞ ⎤
    {8, 'o', 0xF7, Sym, 0xFA, Sym},  // ⎟ ⎥
    {8, 'l', 0xF8, Sym, 0xFB, Sym},  // ⎠ ⎦
    {8, '7', 0xEC, Sym, 0xFC, Sym},  // ⎧ ⎫
    {8, 'u', 0xED, Sym, 0xFD, Sym},  // ⎨ ⎬
    {8, 'j', 0xEE, Sym, 0xFE, Sym},  // ⎩ ⎭
    {8, 'm', 0xEF, Sym, 0xEF, Sym},  // ⎪
    {8, '0', 0xF3, Sym, 0xF3, Sym},  // ⌠
    {8, 'p', 0xF4, Sym, 0xF4, Sym},  // ⎮
    {8, 0xF6, 0xF5, Sym, 0xF5, Sym}, // ⌡ (on the ö key)
    {8, '<', 0xE1, Sym, 0xF1, Sym},  // 〈 〉
};

} // namespace

std::vector<FontSetRecord> shippedFontSet(int set) {
    std::vector<FontSetRecord> records;
    for (const SetKey& k : Table) {
        if (k.set != set) continue;
        const char key = static_cast<char>(k.key);
        if (k.plain) records.push_back({QByteArray("K") + key, k.plain, k.plainFace});
        if (k.shifted) records.push_back({QByteArray("G") + key, k.shifted, k.shiftedFace});
    }
    return records;
}

} // namespace papyrin
