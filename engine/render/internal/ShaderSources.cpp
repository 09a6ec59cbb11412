/*
 * Holds the GLSL text of the renderer's programs and joins it into complete sources. The strings
 * are bodies without a version line; BuildShaderSource puts a common head before them and, for the
 * programs that write colour, sets LIGHTING between head and fragment body, so its functions are
 * declared before they are called. Stages are matched by the names of their outputs and inputs,
 * and vertex data by attribute number, so a change to one string often needs the same change in
 * its partner and in the code that fills the buffers. ShaderFromBodies gives other bodies the same
 * prefix without the lighting.
 */
#include "engine/render/internal/ShaderSources.h"

#include "engine/platform/internal/GlslPrefix.h"

namespace engine::internal {

namespace {

// Serves the lit, unlit and terrain programs, so their fragment bodies declare the same inputs,
// read or not. The matrices come per instance, which lets one draw show many copies of a mesh.
// Normals have their own matrix because under uneven scale, such as 1.1 x 0.7 x 0.8, the model
// matrix would tilt them off the surface. They are not unit length after this and after
// interpolation, so the fragment stage must normalize them.
const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aWeights0;
layout(location = 5) in vec4 aWeights1;
// Per instance: the model matrix's columns, then the normal matrix's.
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
layout(location = 10) in vec3 aNormalMatrix0;
layout(location = 11) in vec3 aNormalMatrix1;
layout(location = 12) in vec3 aNormalMatrix2;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vW0;
out vec4 vW1;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vW0 = aWeights0;
    vW1 = aWeights1;
    gl_Position = uViewProj * world;
}
)";

// Lighting shared by every lit program. Depth below the surface dims the sky's ambient
// light and shuts the sun out; lamps (point lights) are what lights the tunnels.
const char* LIGHTING = R"(
uniform vec3 uCameraPos;
uniform vec3 uSunDir;       // the way sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec4 uDepthFade;    // surface y, ambient fade start and end depth, ambient left deep down
uniform vec2 uSunFade;      // depths where the sun starts to fade and is gone
uniform vec3 uDeepDark;     // depths where the dark thickens further, and the share left
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uExposure;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];   // xyz position, w = 1 / range
uniform vec3 uLightColor[MAX_LIGHTS];
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to shadow map (0..1 and depth)
uniform vec4 uShadow;        // x: on, y: world size of a shadow texel, z: fade start, w: fade end (metres from the camera)

// How much of the sun reaches p: 1 in light, 0 in shadow. Four filtered taps soften the edge;
// the point is pushed out along its normal by a texel or two so surfaces do not shadow
// themselves. Shadows fade out towards the end of the shadowed distance.
float SunLight(vec3 p, vec3 n) {
    if (uShadow.x < 0.5) {
        return 1.0;
    }
    vec4 s = uShadowMatrix * vec4(p + n * (uShadow.y * 1.5), 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) {
        return 1.0;
    }
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * texel, c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(0.5, -0.5) * texel, c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * texel, c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(0.5, 0.5) * texel, c.z));
    float fade = smoothstep(uShadow.z, uShadow.w, length(p - uCameraPos));
    return mix(lit * 0.25, 1.0, fade);
}

float DepthBelowSurface(vec3 p) { return uDepthFade.x - p.y; }

vec3 Shade(vec3 albedo, vec3 n, vec3 p, float specStrength, float gloss) {
    vec3 v = normalize(uCameraPos - p);
    float depth = DepthBelowSurface(p);
    float deep = smoothstep(uDepthFade.y, uDepthFade.z, depth);
    float sunVisible = 1.0 - smoothstep(uSunFade.x, uSunFade.y, depth);
    if (sunVisible > 0.0 && dot(n, uSunDir) < 0.0) {
        sunVisible *= SunLight(p, n);
    }
    float darker = mix(1.0, uDeepDark.z, smoothstep(uDeepDark.x, uDeepDark.y, depth));
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) *
                   (mix(1.0, uDepthFade.w, deep) * darker);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    float power = exp2(gloss * 11.0 + 1.0);
    float norm = (power + 8.0) / 25.0;
    vec3 diffuse = ambient + uSunColor * (ndl * sunVisible);
    vec3 specular = uSunColor * (sunVisible * norm * specStrength * step(0.0001, ndl) *
                                 pow(max(dot(n, normalize(l + v)), 0.0), power));
    // A loop bounded by the uniform, not unrolled to MAX_LIGHTS copies (the count is clamped
    // on the CPU); software renderers compile it in a fraction of the time.
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - p;
        float dist2 = dot(d, d);
        float dist = sqrt(dist2);
        vec3 ld = d / max(dist, 0.0001);
        float x = dist * uLightPos[i].w;
        float window = clamp(1.0 - x * x * x * x, 0.0, 1.0);
        float falloff = window * window / (1.0 + dist2);
        // Slightly wrapped so lamp light creeps round tunnel curves instead of cutting off.
        float ndli = clamp((dot(n, ld) + 0.15) / 1.15, 0.0, 1.0);
        diffuse += uLightColor[i] * (falloff * ndli);
        specular += uLightColor[i] * (falloff * norm * specStrength * step(0.0001, ndli) *
                                      pow(max(dot(n, normalize(ld + v)), 0.0), power));
    }
    return albedo * diffuse + specular;
}

float FogAmount(vec3 p) {
    float f = uFogDensity * length(p - uCameraPos);
    return clamp(1.0 - exp(-f * f), 0.0, 1.0);
}

vec3 ApplyFog(vec3 c, vec3 p) { return mix(c, uFogColor, FogAmount(p)); }

// Filmic curve (a fit of ACES) then the display's gamma.
vec3 ToDisplay(vec3 c) {
    c *= uExposure;
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return pow(c, vec3(1.0 / 2.2));
}
)";

// A back face flips its normal, so a sheet seen from behind is lit on the viewer's side. Triplanar
// blends three projections by the fourth power of the normal, which favours the main axis: for
// (0.6, 0.8, 0) the powers 0.13 and 0.41 become shares of 0.24 and 0.76. Emission is added after
// Shade, so it shows without any light, but fog and the display curve still apply to it. UNLIT
// replaces only the Shade call.
const char* LIT_FRAGMENT = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uSpecGloss;
uniform vec2 uTexScale;
uniform int uTexMode;       // 0 none, 1 mesh uvs, 2 tri-planar by world position
uniform sampler2D uTexture;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vW0;
in vec4 vW1;
layout(location = 0) out vec4 fragColor;

vec4 Triplanar(vec3 p, vec3 n) {
    vec3 w = pow(abs(n), vec3(4.0));
    w /= (w.x + w.y + w.z);
    return texture(uTexture, p.zy * uTexScale) * w.x + texture(uTexture, p.xz * uTexScale) * w.y +
           texture(uTexture, p.xy * uTexScale) * w.z;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec4 base = uColor * vColor;
    if (uTexMode == 1) {
        base *= texture(uTexture, vUv * uTexScale);
    } else if (uTexMode == 2) {
        base *= Triplanar(vWorldPos, n);
    }
#ifdef UNLIT
    vec3 c = base.rgb + uEmission;
#else
    vec3 c = Shade(base.rgb, n, vWorldPos, uSpecGloss.x, uSpecGloss.y) + uEmission;
#endif
    c = ApplyFog(c, vWorldPos);
    fragColor = vec4(ToDisplay(c), base.a);
}
)";

// The ground: each of the eight texture weights picks a look (a layer of the ground set, or
// the strata by depth, with or without fresh scrapes), sampled from three sides by world
// position so dug shapes have no uv seams, the sides blended by the normal.
const char* TERRAIN_FRAGMENT = R"(
uniform sampler2DArray uGround;
uniform float uGroundScale;   // texture repeats per metre
uniform vec4 uColor;
uniform vec2 uTexLook[8];     // x: ground layer or -1 for the strata; y: scrapes 0..1
uniform vec4 uStrata;         // depths where topsoil, clay and stone end; blend width
uniform float uStrataWobble;  // metres
uniform float uBump;          // strength of the relief drawn from the texture
uniform vec4 uDepthTint[4];   // rgb: the strata's tint from depth w (metres) on
uniform float uShowNormals;   // 1: the mesh normal as a colour, unlit
uniform int uVeinCount;
uniform vec4 uVeinPos[MAX_VEINS];   // xyz: an ore in the ground; w: 1 / the vein's reach
uniform vec3 uVeinColor[MAX_VEINS]; // linear
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vW0;
in vec4 vW1;
layout(location = 0) out vec4 fragColor;

const float SCRAPE_LAYER = 4.0;
const float GRASS_LAYER = 8.0;
const float RELIEF_LAYER = 9.0;

vec3 gSide;
vec2 gUvX, gUvY, gUvZ, gDxX, gDyX, gDxY, gDyY, gDxZ, gDyZ;

vec3 Tri(float layer, float grass) {
    vec3 top = textureGrad(uGround, vec3(gUvY, layer), gDxY, gDyY).rgb;
    if (grass > 0.0) {
        top = mix(top, textureGrad(uGround, vec3(gUvY, GRASS_LAYER), gDxY, gDyY).rgb, grass);
    }
    return textureGrad(uGround, vec3(gUvX, layer), gDxX, gDyX).rgb * gSide.x + top * gSide.y +
           textureGrad(uGround, vec3(gUvZ, layer), gDxZ, gDyZ).rgb * gSide.z;
}

// Natural ground by depth: the two strata either side of the nearest boundary.
vec3 Strata(float depth, float grass) {
    float w = max(uStrata.w, 0.01);
    float boundary;
    float layer;
    if (depth < 0.5 * (uStrata.x + uStrata.y)) {
        boundary = uStrata.x;
        layer = 0.0;
    } else if (depth < 0.5 * (uStrata.y + uStrata.z)) {
        boundary = uStrata.y;
        layer = 1.0;
    } else {
        boundary = uStrata.z;
        layer = 2.0;
    }
    float t = smoothstep(boundary - w, boundary + w, depth);
    vec3 c = vec3(0.0);
    if (t < 0.996) {
        c += Tri(layer, layer == 0.0 ? grass : 0.0) * (1.0 - t);
    }
    if (t > 0.004) {
        c += Tri(layer + 1.0, 0.0) * t;
    }
    // Level bands of sediment, lighter and darker, below the topsoil.
    float bands = 0.5 + 0.5 * sin(depth * 2.3) * sin(depth * 0.71 + 1.3);
    // The deep rock's tint by depth: a ramp through the tints.
    vec3 tint = vec3(1.0);
    for (int i = 1; i < 4; ++i) {
        float t = smoothstep(uDepthTint[i - 1].w, uDepthTint[i].w, depth);
        tint = mix(tint, uDepthTint[i].rgb, t);
    }
    return c * tint * mix(1.0, 0.86 + 0.26 * bands, smoothstep(0.5, 1.5, depth));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    if (uShowNormals > 0.5) {
        fragColor = vec4(n * 0.5 + 0.5, 1.0);
        return;
    }
    vec3 p = vWorldPos;
    gSide = pow(abs(n), vec3(8.0));
    gSide /= (gSide.x + gSide.y + gSide.z);
    gUvX = p.zy * uGroundScale;
    gUvY = p.xz * uGroundScale;
    gUvZ = p.xy * uGroundScale;
    // Gradients taken once, outside the branches below, keep mip selection well defined.
    gDxX = dFdx(gUvX); gDyX = dFdy(gUvX);
    gDxY = dFdx(gUvY); gDyY = dFdy(gUvY);
    gDxZ = dFdx(gUvZ); gDyZ = dFdy(gUvZ);
    float weights[8];
    weights[0] = vW0.x; weights[1] = vW0.y; weights[2] = vW0.z; weights[3] = vW0.w;
    weights[4] = vW1.x; weights[5] = vW1.y; weights[6] = vW1.z; weights[7] = vW1.w;
    float total = 0.0;
    for (int i = 0; i < 8; ++i) {
        total += max(weights[i], 0.0);
    }
    if (total < 0.0001) {
        weights[0] = 1.0;
        total = 1.0;
    }
    // Sort the weights into shares: the strata, the two heaviest single layers (standing for
    // every single-layer look), and the scrapes over all of them. At most five tri-planar
    // lookups per pixel, whatever the weights.
    float strataShare = 0.0;
    float scrapeShare = 0.0;
    float bestW = 0.0;
    float secondW = 0.0;
    float bestLayer = 0.0;
    float secondLayer = 0.0;
    for (int i = 0; i < 8; ++i) {
        float w = max(weights[i], 0.0) / total;
        vec2 look = uTexLook[i];
        scrapeShare += w * look.y;
        if (look.x < 0.0) {
            strataShare += w;
        } else if (w > bestW) {
            secondW = bestW;
            secondLayer = bestLayer;
            bestW = w;
            bestLayer = look.x;
        } else if (w > secondW) {
            secondW = w;
            secondLayer = look.x;
        }
    }
    // Broad light and dark patches hide the tiling and make the strata boundaries wander.
    vec2 broad = p.xz * 0.031 + p.zy * 0.017 + p.xy * 0.013;
    float mottle = texture(uGround, vec3(broad, 2.0)).r;
    float depth = DepthBelowSurface(p);
    // Grass grows on up-facing, undug ground at the surface only.
    float grass = smoothstep(0.6, 0.85, n.y) * (1.0 - smoothstep(0.25, 0.9, depth)) * (1.0 - scrapeShare * 1.6);
    vec3 albedo = vec3(0.0);
    if (strataShare > 0.004) {
        albedo += Strata(depth + (mottle - 0.45) * 2.0 * uStrataWobble, max(grass, 0.0)) * strataShare;
    }
    if (bestW > 0.004) {
        float fixedShare = (1.0 - strataShare) / (bestW + secondW);
        albedo += Tri(bestLayer, 0.0) * (bestW * fixedShare);
        if (secondW > 0.004) {
            albedo += Tri(secondLayer, 0.0) * (secondW * fixedShare);
        }
    }
    if (scrapeShare > 0.004) {
        albedo *= mix(vec3(1.0), Tri(SCRAPE_LAYER, 0.0) * 1.1, min(scrapeShare, 1.0));
    }
    albedo *= (0.82 + 0.36 * mottle) * uColor.rgb * vColor.rgb;
    // Ore veins: thin wavy sheets of an ore's colour through the rock around it, fading with
    // distance, so a wall dug close to an ore shows it coming. Each vein's pattern is set by
    // where its ore lies, so it stays put whichever veins are picked this frame.
    for (int i = 0; i < uVeinCount; ++i) {
        vec3 d = p - uVeinPos[i].xyz;
        float near = 1.0 - smoothstep(0.3, 1.0, length(d) * uVeinPos[i].w);
        if (near <= 0.0) {
            continue;
        }
        float seed = dot(uVeinPos[i].xyz, vec3(0.131, 0.713, 0.377));
        vec3 dir = normalize(vec3(sin(seed * 2.1), 0.7, cos(seed * 1.3)));
        float wave = dot(d, dir) * 9.0 + sin(d.y * 3.1 + d.x * 2.3 + seed) * 1.4 +
                     sin(d.z * 2.7 - d.y * 1.9) * 0.9;
        float streak = 1.0 - smoothstep(0.06, 0.24, abs(sin(wave)));
        // In the rock only: not on the grass nor in the first half metre of soil.
        float show = streak * near * (1.0 - clamp(grass, 0.0, 1.0)) * smoothstep(0.3, 0.8, depth);
        albedo = mix(albedo, uVeinColor[i] * (0.7 + 0.3 * mottle), show * 0.6);
    }
    // Relief: the height layer, one mip level blurred, its slope from screen-space
    // derivatives (dug shapes need no tangents). Grass gets a little of it.
    vec3 lumps = textureGrad(uGround, vec3(gUvX, RELIEF_LAYER), gDxX * 2.0, gDyX * 2.0).rgb * gSide.x +
                 textureGrad(uGround, vec3(gUvY, RELIEF_LAYER), gDxY * 2.0, gDyY * 2.0).rgb * gSide.y +
                 textureGrad(uGround, vec3(gUvZ, RELIEF_LAYER), gDxZ * 2.0, gDyZ * 2.0).rgb * gSide.z;
    float height = lumps.r * (1.0 - 0.75 * clamp(grass, 0.0, 1.0));
    vec3 dpdx = dFdx(p);
    vec3 dpdy = dFdy(p);
    vec3 r1 = cross(dpdy, n);
    vec3 r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 grad = sign(det) * (dFdx(height) * r1 + dFdy(height) * r2);
    vec3 bumped = normalize(abs(det) * n - grad * uBump);
    n = (abs(det) > 1e-9) ? bumped : n;
    vec3 c = Shade(albedo, n, p, 0.04, 0.25);
    c = ApplyFog(c, p);
    fragColor = vec4(ToDisplay(c), 1.0);
}
)";

// Corners arrive in world space with no instance matrices, so whoever fills the buffer must
// already have turned the sprites to the camera. Location 4 carries the sprite layer where meshes
// have weights. All corners of a particle need the same layer: it is interpolated like any output,
// and corners with 2 and 5 would show layers 3 and 4 in between.
const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aWeights0;  // x: sprite layer
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
out float vLayer;
void main() {
    vWorldPos = aPosition;
    vUv = aUv;
    vColor = aColor;
    vLayer = aWeights0.x;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A sprite has no surface, so a lit one takes the direction to the camera as its normal, and
// specular strength 0 removes the highlights. Additive sprites are not mixed towards the fog
// colour, because blending would add that colour to the screen once per sprite; they are dimmed
// instead, to three quarters at a fog amount of 0.25. ToDisplay leaves alpha alone, so blending
// works on colours already converted for display.
const char* PARTICLE_FRAGMENT = R"(
uniform sampler2DArray uSprites;
uniform int uLit;
uniform int uAdditive;      // blended with (SRC_ALPHA, ONE)
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
in float vLayer;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uSprites, vec3(vUv, vLayer));
    if (uLit == 1) {
        vec3 n = normalize(uCameraPos - vWorldPos);
        c.rgb = Shade(c.rgb, n, vWorldPos, 0.0, 0.0);
    }
    if (uAdditive == 1) {
        // Light adds up; fog only takes it away.
        fragColor = vec4(ToDisplay(c.rgb * (1.0 - FogAmount(vWorldPos))), c.a);
    } else {
        fragColor = vec4(ToDisplay(ApplyFog(c.rgb, vWorldPos)), c.a);
    }
}
)";

// Needs no vertex buffer, only a draw of three vertices: gl_VertexID 0, 1 and 2 give (-1, -1), (3,
// -1) and (-1, 3), and the long edge of that triangle passes exactly through the screen corner (1,
// 1). With z and w both 1 the depth is 1.0, the value GL clears to by default, so a depth test on
// the sky must let equal depths pass.
const char* SKY_VERTEX = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds each pixel's direction by undoing the view projection at the far plane, dividing by w and
// subtracting the camera position. The cloud noise sums four octaves, at most 0.94, and is held
// against 1 - cover: at a cover of 0.5 cloud begins at a noise of 0.5 and is full at 0.78. The
// last mix turns the sky into fog colour, not at all at a density of 0.02 and fully from about
// 0.053, where (0.053 - 0.02) * 30 reaches 1.
const char* SKY_FRAGMENT = R"(
uniform mat4 uInvViewProj;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec4 uClouds; // cover 0..1, cloud layer repeats per unit of view slope, drift x, z
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
float CloudHash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float CloudNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(CloudHash(i), CloudHash(i + vec2(1.0, 0.0)), f.x),
               mix(CloudHash(i + vec2(0.0, 1.0)), CloudHash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// How much cloud lies along `dir`: soft fractal puffs on a flat layer overhead, thinning out
// towards the horizon, where the layer would alias into stripes.
float Clouds(vec3 dir) {
    if (uClouds.x <= 0.0 || dir.y <= 0.02) {
        return 0.0;
    }
    vec2 p = dir.xz / (dir.y + 0.12) * uClouds.y + uClouds.zw;
    float n = 0.5 * CloudNoise(p) + 0.25 * CloudNoise(p * 2.03 + 7.1) +
              0.125 * CloudNoise(p * 4.01 + 3.7) + 0.0625 * CloudNoise(p * 8.1 + 1.3);
    float edge = 1.0 - uClouds.x;
    return smoothstep(edge, edge + 0.28, n) * smoothstep(0.02, 0.22, dir.y);
}
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 sky = mix(uSkyHorizon, uSkyZenith, pow(clamp(up, 0.0, 1.0), 0.55));
    sky = mix(sky, uSkyGround, smoothstep(0.0, -0.25, up));
    float s = max(dot(dir, -uSunDir), 0.0);
    sky += uSunColor * (pow(s, 900.0) * 12.0 + pow(s, 24.0) * 0.12 + pow(s, 4.0) * 0.05);
    // Clouds over the sky and the sun's disc: white where the sun is behind the viewer,
    // brighter edges towards it, a grey underside.
    float cloud = Clouds(dir);
    vec3 cloudColor = mix(vec3(0.78, 0.82, 0.88), vec3(1.05, 1.03, 1.0), 0.5 + 0.5 * up) +
                      uSunColor * 0.12 * pow(s, 6.0);
    sky = mix(sky, cloudColor, cloud * 0.92);
    // Underground the "sky" seen through gaps is the darkness of the fog.
    sky = mix(sky, uFogColor, clamp((uFogDensity - 0.02) * 30.0, 0.0, 1.0));
    fragColor = vec4(ToDisplay(sky), 1.0);
}
)";

// Depth only, from the sun: what casts shadows.
const char* SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Writes no colour; the depth is stored without its help. The stage still has to exist, because
// GLES does not link a program that lacks a fragment shader.
const char* SHADOW_FRAGMENT = R"(
void main() {
}
)";

} // namespace

// Returns string literals, so the pointer stays valid for the whole run. There is no default
// label, which lets compilers that check enum switches point here when a kind is added.
const char* ProgramName(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::LIT:
        return "lit";
    case ProgramKind::UNLIT:
        return "unlit";
    case ProgramKind::TERRAIN:
        return "terrain";
    case ProgramKind::PARTICLE:
        return "particle";
    case ProgramKind::SKY:
        return "sky";
    case ProgramKind::SHADOW:
        return "shadow";
    case ProgramKind::COUNT:
        break;
    }
    return "?";
}

// The order of the pieces matters: the prefix first, because GLSL takes a #version line only at
// the top, then the defines, which size the uniform arrays, then LIGHTING, then the body. Nothing
// is compiled here, so a mistake in a string appears only when GL compiles it. COUNT yields two
// empty strings.
ShaderSource BuildShaderSource(ProgramKind kind, bool gles) {
    std::string head = GlslPrefix(gles);
    // Taken from the C++ constants, so both sides agree on the array sizes. A limit of 8 would
    // give "#define MAX_LIGHTS 8"; the newline is needed to end the directive.
    head += "#define MAX_LIGHTS " + std::to_string(MAX_SHADER_LIGHTS) + "\n";
    head += "#define MAX_VEINS " + std::to_string(MAX_SHADER_VEINS) + "\n";
    // The only difference between LIT and UNLIT, which share both strings.
    if (kind == ProgramKind::UNLIT) {
        head += "#define UNLIT 1\n";
    }
    ShaderSource s;
    switch (kind) {
    case ProgramKind::LIT:
    case ProgramKind::UNLIT:
        s.vertex = head + MESH_VERTEX;
        // Shade takes each lamp smoothly to zero at its range. Halfway along a 10 m range, x is
        // 0.5, the window 1 - 0.0625 = 0.9375, its square 0.88, and divided by 1 + 25 about 0.034
        // of the lamp's colour is left. The highlight's exponent is 2^(11 * gloss + 1), about 20
        // at a gloss of 0.3.
        s.fragment = head + LIGHTING + LIT_FRAGMENT;
        break;
    case ProgramKind::TERRAIN:
        // In this program Strata blends across one boundary at a time and changes to the next
        // halfway between them. With boundaries at 1, 5 and 12 m, a depth of 2 is above the
        // midpoint 3 and uses the one at 1. The blend width must not exceed half the smallest gap,
        // here 2 m, or the colour would jump at a midpoint.
        s.vertex = head + MESH_VERTEX;
        // Weights are divided by their sum, so their scale does not matter, and a pixel without
        // any counts as texture 0. Single layers beyond the two heaviest are dropped and their
        // share goes to those two: with strata at 0.2 and layers at 0.5, 0.2 and 0.1, fixedShare
        // is 0.8 / 0.7 = 1.14, giving 0.57 and 0.23, which is 0.8 again. The ground therefore does
        // not darken where many textures meet.
        s.fragment = head + LIGHTING + TERRAIN_FRAGMENT;
        break;
    case ProgramKind::PARTICLE:
        s.vertex = head + PARTICLE_VERTEX;
        // Unlit sprites need LIGHTING as well, for the fog, the exposure and the camera position.
        s.fragment = head + LIGHTING + PARTICLE_FRAGMENT;
        break;
    case ProgramKind::SKY:
        s.vertex = head + SKY_VERTEX;
        // The sky reads the camera, sun, fog and exposure uniforms of LIGHTING, so they must be
        // set for this program too.
        s.fragment = head + LIGHTING + SKY_FRAGMENT;
        break;
    case ProgramKind::SHADOW:
        // Uses the same model matrix product as the mesh stage, so a shadow matches the drawn
        // shape; uViewProj holds the sun's matrix in this pass. LIGHTING is left out, as nothing
        // here is lit.
        s.vertex = head + SHADOW_VERTEX;
        s.fragment = head + SHADOW_FRAGMENT;
        break;
    case ProgramKind::COUNT:
        break;
    }
    return s;
}

// Adds neither the MAX_ defines nor LIGHTING, so the bodies must declare whatever they use. Both
// pointers must be valid C strings, since they are appended to a std::string.
ShaderSource ShaderFromBodies(const char* vertexBody, const char* fragmentBody, bool gles) {
    const std::string head = GlslPrefix(gles);
    return {head + vertexBody, head + fragmentBody};
}

} // namespace engine::internal
