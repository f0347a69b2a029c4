// Model: a mesh described as parts, each a mesh tool with its parameters, a placement and one of
// the model's named materials, so a designer shapes trucks and props in a data file
// (assets/models/*.json, read by ModelFile). build() merges the parts into one mesh per material,
// so a model of forty parts costs as many draw calls as it has materials.
// Leans on MeshTools and engine/core's vectors and rotations.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace engine {

enum class ModelTool { Box, Cylinder, Lathe, Extrude };

struct ModelPart {
    ModelTool tool = ModelTool::Box;
    Vec3 size{1, 1, 1};  // box
    double bevel = 0;    // box, extrusion
    double radius = 0.5, top_radius = 0.5, height = 1;  // cylinder
    bool caps = true;                                    // cylinder
    std::vector<Vec2> points;                            // lathe profile or extrusion outline
    double depth = 1;                                    // extrusion
    int segments = 16;                                   // cylinder, lathe
    Vec3 position;
    Vec3 rotation;  // Euler degrees, as scenes give them
    Vec3 scale{1, 1, 1};
    // Also a copy mirrored across x = 0 (mirrors, lamps, tanks on both sides).
    bool mirror = false;
    std::size_t material = 0;
};

struct ModelMesh {
    Material material;
    MeshData vertices;
};

struct Model {
    std::vector<std::string> material_names;
    std::vector<Material> materials;
    std::vector<ModelPart> parts;

    // One mesh per material that some part uses, in the materials' order.
    std::vector<ModelMesh> build() const;
    // The part's shape where the model puts it (its mirrored copy included).
    static MeshData place(const ModelPart& part);
};

}  // namespace engine
