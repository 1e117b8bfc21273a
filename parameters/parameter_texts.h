/*
 * Names positions in the text table, so that callers index it by purpose instead of by number. The
 * numbers must match the table's layout: a changed one still compiles but fetches another text.
 * Some names are only the first slot of a run, to which callers add an index, so the slots after
 * them are taken even where they have no name. A few slots hold values instead of captions, but
 * these are text as well.
 */
#pragma once
// The text-table slots the parametrization windows show and send, by name.
namespace vw::texto_param {

// Window, menus and captions.
inline constexpr int Titulo = 898;             // "VORNWIN - Parametrización de equipos"
// The text ends in a colon and a blank, ready for the clock's identification to follow.
inline constexpr int TituloEquipo = 971;       // "PARAMETRIZAR - Equipo: "
inline constexpr int Equipo = 899;
inline constexpr int Lectores = 901;
inline constexpr int Lector1 = 902;
inline constexpr int Lector2 = 911;
// Base of eight slots shared by both readers: use n, from 0 to 7, is at 903 + n, so the last use
// is at 910.
inline constexpr int UsosLector = 903;          // 903-910
inline constexpr int ConHuella = 2009;
inline constexpr int Tarjeta = 912;
inline constexpr int TipoLector = 913;
// Covers card types 0 to 4 of the menu, at 840 + i. Type 5 has no slot in either run:
// TituloTipoTarjeta gives it a fixed caption.
inline constexpr int TiposTarjeta = 840;        // 840-844, then 845-848
// Covers types 6 to 9, so the index is reduced by 6 first: type 9 is at 845 + 3 = 848.
inline constexpr int TiposTarjeta2 = 845;
// The caption of card type 10, outside both runs.
inline constexpr int HuellaDigital = 2008;
// The caption of card type 11, the last, whose character in the block is "x".
inline constexpr int SinLector = 2200;
inline constexpr int Formato = 916;
inline constexpr int Especiales = 917;
inline constexpr int Supervisor = 918;
// Not in sequence with the slots around it, so it cannot be reached by counting from the
// supervisor's.
inline constexpr int Enrolador = 1919;
inline constexpr int AltasBajas = 920;
inline constexpr int BorrarTabla = 921;
inline constexpr int Display = 922;
inline constexpr int Misce = 923;
inline constexpr int AntiPassBack = 924;
inline constexpr int SoloEntradas = 925;
inline constexpr int SoloSalidas = 926;
inline constexpr int RegistraSuspendidos = 927;
inline constexpr int Comedor = 928;
inline constexpr int TipoImpresora = 929;
inline constexpr int TicketSerial = 930;
inline constexpr int LineaParalela = 931;
inline constexpr int TicketParalela = 1429;
inline constexpr int PorModem = 932;
inline constexpr int TeclaFuncion = 933;
// Base of four slots for F1 to F4, indexed from 0: F3 is at 934 + 2 = 936.
inline constexpr int FuncionHabilitada = 934;   // 934-937
// This run and the next are contiguous, in the same order as fn_xtoc: item n, from 0 to 7, is at
// 939 + n.
inline constexpr int IngresoTeclado = 939;      // 939-942
inline constexpr int IngresoTarjeta = 943;      // 943-946
inline constexpr int Aplicar = 947;
inline constexpr int Tecnico = 948;
inline constexpr int TiempoApertura = 1088;
inline constexpr int HacerDump = 2199;
inline constexpr int Salir = 371;
inline constexpr int GuardarModificaciones = 2046;

// Messages and prompts.
inline constexpr int Atencion = 434;
inline constexpr int NoConfigurado = 838;
inline constexpr int SinEquipo = 900;
// Where a prompt has a title of the same name, the title is in the following slot, as with 874 and
// 875. PideTarjeta has none, and PideRing is followed by TituloModem.
inline constexpr int PideAltasBajas = 874;
inline constexpr int TituloAltasBajas = 875;
inline constexpr int FichadasBorradas = 876;
inline constexpr int NoResponde = 877;
inline constexpr int PideBorrarTabla = 879;
inline constexpr int TituloBorrarTabla = 880;
inline constexpr int Inicializado = 881;
inline constexpr int NoImplementada = 882;
inline constexpr int PideCacheo = 883;
inline constexpr int TituloCacheo = 884;        // language-independent "28"
inline constexpr int CacheoEnviado = 885;
inline constexpr int ClaveErronea = 887;
inline constexpr int PideDisplay = 890;
inline constexpr int TituloDisplay = 891;
inline constexpr int PideFechaHora = 892;
inline constexpr int TituloFechaHora = 893;
inline constexpr int FechaHoraCorregidas = 896;
inline constexpr int NoContesta = 897;
inline constexpr int PideFormato = 953;
inline constexpr int TituloFormato = 954;
inline constexpr int IngresoInvalido = 955;
inline constexpr int PideTarjeta = 956;
inline constexpr int HabilitarUno = 957;
// The trailing blank separates the caption from what is appended to it.
inline constexpr int TarjetaN = 958;             // "Tarjeta "
inline constexpr int Habilitada = 959;
inline constexpr int HabilitacionTotal = 960;
inline constexpr int PideSupervisor = 975;
inline constexpr int TituloSupervisor = 976;
inline constexpr int SuspenderUno = 977;
inline constexpr int Deshabilitada = 978;
inline constexpr int InhabilitacionTotal = 979;
inline constexpr int PideApertura = 980;
inline constexpr int TituloApertura = 981;
inline constexpr int AperturaEnviada = 984;
inline constexpr int PideTmef = 986;
inline constexpr int TituloTmef = 987;
inline constexpr int TmefEnviado = 991;
inline constexpr int TiempoMinimoEnviado = 992;
inline constexpr int PideEnrolador = 1969;
inline constexpr int TituloEnrolador = 1970;
inline constexpr int PideRing = 1323;
inline constexpr int TituloModem = 1324;
inline constexpr int PedidoPorOperador = 587;
inline constexpr int Error = 1030;             // "Error: "

// Constants.
inline constexpr int Borrado = 466;             // "Z" (factory initialisation)
// The limit is stored as text, so it must be converted before it is compared with a number.
inline constexpr int CacheoMaximo = 158;        // "99"
// Also text, and not a decimal number: the letter rules out a plain decimal conversion.
inline constexpr int TmefMaximo = 988;          // "F0"
inline constexpr int LecturaEstadoNw = 962;     // "97079"
inline constexpr int SegundosFormato = 895;     // "ss"

// The status readout.
inline constexpr int FechaHoraEquipo = 963;
inline constexpr int FechaHoraComputador = 964;
inline constexpr int FichadasAcumuladas = 965;
inline constexpr int UltimoBorrado = 966;
inline constexpr int RegistroA = 967;
inline constexpr int RegistroB = 968;

// The information readout.
inline constexpr int InfoSerie = 996;
inline constexpr int InfoFechaHora = 997;
inline constexpr int InfoFirmware = 998;
inline constexpr int InfoCacheo = 999;
inline constexpr int InfoApertura = 1000;
inline constexpr int InfoComienzo = 1001;
inline constexpr int InfoHEquals = 1002;        // "h = "
inline constexpr int InfoFin = 1003;
inline constexpr int InfoAcumuladas = 1004;
inline constexpr int InfoUsos = 1006;
inline constexpr int InfoLector1 = 1007;
inline constexpr int InfoLector2 = 1008;
// Base of four slots, F1 to F4 from index 0; each text already ends in a blank.
inline constexpr int InfoTecla = 1009;          // 1009-1012 "F1 ".."F4 "
inline constexpr int InfoTeclas = 1013;
inline constexpr int InfoError = 1014;
inline constexpr int InfoHistorico = 1015;
inline constexpr int InfoEncabezado = 1016;
inline constexpr int Porciento = 560;           // "%"
// The leading blank lets it follow a number directly.
inline constexpr int Segundos = 691;            // " segundos"

}  // namespace vw::texto_param
