// Reference fields know the class they hold, program-wide: a template's reference to an
// object is turned into that object's component of the field's class, so a reference
// field without its class would hold the object itself under a component's type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeInfo.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemIconBind.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

// "Class.field" of each reference (also inside lists, arrays and nullables) without a class.
void CollectClassless(const engine::ValueType& vt, const std::string& where, int depth, std::vector<std::string>& out) {
    if (depth > 8) return;
    if (vt.kind == engine::FieldKind::ObjectRef && !vt.classType) out.push_back(where);
    if (vt.element) CollectClassless(*vt.element, where + "[]", depth + 1, out);
}

TEST(ReferenceFields, EachNamesTheClassItHolds) {
    std::vector<std::string> classless;
    size_t refs = 0;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All())
        for (const engine::FieldInfo& f : type->OwnFields()) {
            if (f.type->kind == engine::FieldKind::ObjectRef) ++refs;
            CollectClassless(*f.type, type->FullName() + "." + f.name, 0, classless);
        }
    EXPECT_GT(refs, 0u);
    EXPECT_EQ(classless, std::vector<std::string>{});
}

class ItemIconReferenceTest : public ShopTest {};

// The template names the Count and Name objects; the fields hold their texts.
TEST_F(ItemIconReferenceTest, TheTemplatesObjectReferencesBecomeTheirTexts) {
    UiItemIcon* icon = UiItemIcon::Create(nullptr, false, UiIconSize::Large);
    ASSERT_TRUE(icon && icon->Bind());
    UiItemIconBind* b = icon->Bind();
    for (const engine::Ref<XUI_Text>* text : {&b->Count, &b->Name}) {
        ASSERT_NE(text->Get(), nullptr);
        ASSERT_EQ(&static_cast<engine::Object*>(text->Get())->GetType(), &XUI_Text::StaticType());
    }
    EXPECT_EQ(b->Count->GetGameObject()->Name(), "Count");
    EXPECT_EQ(b->Name->GetGameObject()->Name(), "Name");
    icon->DoRecycle();
}

}  // namespace
