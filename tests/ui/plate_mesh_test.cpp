// The interface's plates as one mesh: the same colours as the layers they replace, and every
// pixel covered once.
#include "engine/ui/imgui/plate_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// What the interface's blending gives (source alpha, one minus source alpha) for straight colours.
ImVec4 drawn_over(const ImVec4& layer, const ImVec4& dst) {
    const auto mix = [&](float s, float d) { return s * layer.w + d * (1 - layer.w); };
    return {mix(layer.x, dst.x), mix(layer.y, dst.y), mix(layer.z, dst.z), 1};
}

ImVec4 unpacked(ImU32 c) { return ImGui::ColorConvertU32ToFloat4(c); }

float area(const ImVec2& a, const ImVec2& b, const ImVec2& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

class PlateMesh : public ::testing::Test {
protected:
    void SetUp() override {
        m_context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(m_context);
    }
    ImGuiContext* m_context = nullptr;
};

TEST(PlateColours, OneBlendedLayerLooksLikeTheTwoDrawnInTurn) {
    const std::vector<ImVec4> layers{{1, 1, 1, 0.1f}, {0, 0, 0, 0.45f}, {0.3f, 0.75f, 0.2f, 1}, {0.9f, 0.2f, 0.4f, 0.55f}, {0, 0, 0, 0}};
    const std::vector<ImVec4> backgrounds{{0, 0, 0, 1}, {1, 1, 1, 1}, {0.2f, 0.5f, 0.1f, 1}};
    for (const ImVec4& under : layers) {
        for (const ImVec4& over : layers) {
            const ImVec4 one = engine::blended(over, under);
            for (const ImVec4& bg : backgrounds) {
                const ImVec4 two = drawn_over(over, drawn_over(under, bg)), once = drawn_over(one, bg);
                EXPECT_NEAR(two.x, once.x, 1e-5f);
                EXPECT_NEAR(two.y, once.y, 1e-5f);
                EXPECT_NEAR(two.z, once.z, 1e-5f);
            }
        }
    }
}

TEST_F(PlateMesh, CoversItsOutlineOnceWithTheBandsColours) {
    struct Case {
        ImVec4 box;
        float rounding, rim;
    };
    // A wide button, a tall one, a thin rim, and a rounding larger than a small box allows.
    const std::vector<Case> cases{{{210, 280, 470, 440}, 28.8f, 4.8f}, {{40, 40, 120, 300}, 14.4f, 2.4f},
                                  {{10, 10, 60, 30}, 3.6f, 1.5f}, {{5, 5, 25, 17}, 40, 1.5f}};
    const engine::PlateColours colours{{0.3f, 0.4f, 0.55f, 1}, {1, 1, 1, 0.1f}, {0, 0, 0, 0.45f}};
    const ImVec4 top = engine::blended(colours.gloss, colours.fill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.x);
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        engine::add_plate(list, c.box, c.rounding, c.rim, 0.45f, colours);
        const ImDrawVert* v = list.VtxBuffer.Data;
        const ImDrawIdx* idx = list.IdxBuffer.Data;

        // The outermost ring of vertices (fully transparent) is the outline; the triangles fill it
        // exactly, so none lies over another.
        std::vector<ImVec2> outline;
        for (int i = 0; i < list.VtxBuffer.Size && (v[i].col & IM_COL32_A_MASK) == 0; ++i) outline.push_back(v[i].pos);
        ASSERT_GT(outline.size(), 8u);
        float outline_area = 0;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ImVec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            outline_area += (a.x * b.y - b.x * a.y) / 2;
        }
        float covered = 0;
        for (int i = 0; i < list.IdxBuffer.Size; i += 3) covered += area(v[idx[i]].pos, v[idx[i + 1]].pos, v[idx[i + 2]].pos);
        EXPECT_NEAR(covered, std::fabs(outline_area), 0.01f * std::fabs(outline_area));
        const float reach = c.rim / 2;
        for (const ImVec2& p : outline) {
            EXPECT_GE(p.x, c.box.x - reach - 1e-3f);
            EXPECT_LE(p.x, c.box.z + reach + 1e-3f);
            EXPECT_GE(p.y, c.box.y - reach - 1e-3f);
            EXPECT_LE(p.y, c.box.w + reach + 1e-3f);
        }

        // The innermost ring: the lighter band above 45 % of the height, the plain fill below.
        const float edge = c.box.y + (c.box.w - c.box.y) * 0.45f;
        const int last_ring = list.VtxBuffer.Size - static_cast<int>(outline.size());
        for (int i = last_ring; i < list.VtxBuffer.Size; ++i) {
            if (std::fabs(v[i].pos.y - edge) < 0.01f) continue;  // the band edge has both
            const ImVec4 want = v[i].pos.y < edge ? top : colours.fill;
            const ImVec4 got = unpacked(v[i].col);
            EXPECT_NEAR(got.x, want.x, 1.0f / 255);
            EXPECT_NEAR(got.z, want.z, 1.0f / 255);
            EXPECT_NEAR(got.w, want.w, 1.0f / 255);
        }
    }
}

}  // namespace
