/*
 * Gives names to slot numbers of the text table, so that the canteen code writes
 * textos[tc::kNombre] and the table supplies the wording. A number is a position in that table:
 * changing it shows another text. The pieces of the status sentences are joined by the code in a
 * fixed order, so they work as sets.
 */
#pragma once
// The text-table slots the canteen uses, by name.
namespace vw::textos_comedor {

inline constexpr int kOperacionCarga = 113;  // "CL"

// Menu editor (Comedor).
inline constexpr int kTituloEditor = 802;
inline constexpr int kAgregar = 803;
inline constexpr int kEliminar = 804;
inline constexpr int kAceptar = 1225;
inline constexpr int kCancelar = 1213;
inline constexpr int kAplicar = 947;
inline constexpr int kCodigo = 162;
inline constexpr int kDesde = 163;
inline constexpr int kHasta = 164;
inline constexpr int kDescripcion = 165;
// This pair and the three after it are the question and the title of one input box each, joined
// per column in EditorMenus::CampoDeColumna.
inline constexpr int kPideDescripcion = 398;
inline constexpr int kTituloDescripcion = 192;
inline constexpr int kPideCodigo = 403;
inline constexpr int kTituloCodigo = 264;
inline constexpr int kPideHoraDesde = 279;
inline constexpr int kTituloHoraDesde = 280;
inline constexpr int kPideHoraHasta = 281;
inline constexpr int kTituloHoraHasta = 324;
// Opens the refusal while a new menu is being entered; kIngresoInvalido does so when an existing
// cell is edited.
inline constexpr int kIngresoIncorrecto = 141;
inline constexpr int kIngresoInvalido = 357;
// The menu's description is appended to this question.
inline constexpr int kSeguroEliminarMenu = 459;
inline constexpr int kTituloEliminarMenu = 523;
inline constexpr int kDatosModificados = 1082;
inline constexpr int kTituloComedor = 235;
inline constexpr int kHoraMaxima = 800;  // "23"

// Processing window (ComeProc) and its price-titles panel.
inline constexpr int kTituloProceso = 1610;
inline constexpr int kMenuArchivos = 1084;
inline constexpr int kMenuMenues = 88;
inline constexpr int kMenuParametros = 1089;
inline constexpr int kMenuImprimir = 1105;
inline constexpr int kMenuGenerarTexto = 1047;
inline constexpr int kMenuSalir = 371;
inline constexpr int kMenuProcesar = 1611;
inline constexpr int kAgregarTitulo = 439;
inline constexpr int kEliminarTitulo = 370;
inline constexpr int kAplicarTitulo = 1314;
inline constexpr int kColumna = 1235;
inline constexpr int kTitulo = 1236;
inline constexpr int kPrecio = 809;
inline constexpr int kNoMasColumnas = 1203;
inline constexpr int kDatosCambiados = 1207;

// Grid headings and row labels.
inline constexpr int kNombre = 1109;
inline constexpr int kLegajo = 1111;
inline constexpr int kTarjeta = 1110;
inline constexpr int kCantidad = 134;
inline constexpr int kDeclarados = 149;
inline constexpr int kOtrosUsuarios = 125;
inline constexpr int kTotales = 120;
// Label of the per-menu layout; kDeclarados, kOtrosUsuarios and kTotales serve the per-employee
// one.
inline constexpr int kMenuesNoDeclarados = 1580;
inline constexpr int kTotalTickets = 605;

// Status sentence of the current cell.
inline constexpr int kValorDe = 526;
// Stands between the menu's description and the price title: kValorDe + description + this +
// title.
inline constexpr int kConsumidosAlPrecio = 535;
inline constexpr int kValorTotalAlPrecio = 568;
inline constexpr int kConsumidosPor = 1315;
// Put before the menu's description, with kConsumidos after it, for the totals row.
inline constexpr int kTotalDe = 1316;
inline constexpr int kConsumidos = 1317;
inline constexpr int kTotalConsumidoPor = 1140;
// Joins the row's name to the price title in the sentence that kTotalConsumidoPor opens.
inline constexpr int kCon = 487;
inline constexpr int kTotalConsumidoCon = 1141;

// Voucher report.
inline constexpr int kFiltroTexto = 1034;
inline constexpr int kValesDel = 1205;
inline constexpr int kAl = 1194;
inline constexpr int kNoDeclarados = 195;
inline constexpr int kTotalesPorServicio = 1183;
inline constexpr int kEncabezadoResumen = 1184;
inline constexpr int kEncabezadoResumenMenu = 121;
inline constexpr int kTotalConsumido = 1181;
inline constexpr int kEncabezadoEmpleados = 1182;
inline constexpr int kFuenteImpresora = 432;  // "Courier"

}  // namespace vw::textos_comedor
