#pragma once

#include <string_view>

// The words by which a record's header tells its displacement and load columns, in the languages labs
// write them in.
namespace quarvex {

enum class UnitKind { None, Length, Force };

// The kind of a unit as a header writes it, in any letter case: mm, cm, m, in, inch, ft, µm or um a
// length; N, kN, MN, lbf, lb, kip, kips, kgf or tf a force; anything else neither.
UnitKind unitKind(std::string_view unit);

// Whether a column's name holds a word for the displacement (disp, displacement, deflection,
// deformation, drift, slip, stroke, Weg, Verschiebung, Verformung, Durchbiegung, déplacement,
// deplacement, spostamento, desplazamiento, deslocamento, 位移, 变形, 変位) or for the load (force,
// load, Kraft, Last, charge, effort, forza, carico, fuerza, carga, força, 荷载, 载荷, 力, 荷重): in any
// letter case, as a whole word or the start of one ("Displacement", "Load cell", "Kraftmessdose").
bool namesDisplacement(std::string_view name);
bool namesLoad(std::string_view name);

} // namespace quarvex
