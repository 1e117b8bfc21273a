#pragma once
// The slots of the text table the link reads, by name.
namespace vw::texto_enlace {

inline constexpr int Atencion = 106;              // "ATENCIÓN"
inline constexpr int ModemMarcar = 186;           // "ATD"
inline constexpr int MonitorAbre = 197;           // "<"
inline constexpr int MonitorCierra = 198;         // ">"
inline constexpr int MonitorSalida = 200;         // " : OUT:  "
inline constexpr int MonitorEntrada = 201;        // " : IN :  "
inline constexpr int MonitorLinea = 202;          // " : ---:  "
inline constexpr int ModemEnviando = 242;         // "Envío de comandos al módem"
inline constexpr int ModemNoEntiende = 245;
inline constexpr int ModemNoContesta = 246;
inline constexpr int ModemMarcadoManual = 247;    // "ATDMANUAL"
inline constexpr int ModemOprimaContinuar = 248;
inline constexpr int ModemTiempoExcedido = 249;
inline constexpr int ModemAguardando = 250;
inline constexpr int ModemAbortado = 251;
inline constexpr int ModemConnect = 252;          // "CONNECT"
inline constexpr int ModemLograda = 253;
inline constexpr int ModemBusy = 254;             // "BUSY"
inline constexpr int ModemOcupado = 255;
inline constexpr int ModemNoDialtone = 256;       // "NO DIALTONE"
inline constexpr int ModemSinTono = 257;
inline constexpr int ModemNoCarrier = 258;        // "NO CARRIER"
inline constexpr int ModemSinPortadora = 259;
inline constexpr int ModemSinRespuesta = 260;
inline constexpr int AbrirComm = 268;             // "Abrir COMM #"
inline constexpr int CerrarComm = 269;            // "Cerrar COMM #"
inline constexpr int ConexionLograda = 273;
inline constexpr int ConexionNoLograda = 274;
inline constexpr int ChequeeParametros = 275;
inline constexpr int ModuloNoConfiguradoAntes = 388;   // "Este módulo ("
inline constexpr int ModuloNoConfiguradoDespues = 389; // ") no está configurado. ..."
inline constexpr int Error = 1030;                // "Error: "
inline constexpr int DireccionIpNoResponde = 1185;  // "La dirección IP "
inline constexpr int ConPuerto = 1186;              // " con puerto "
inline constexpr int NoResponde = 1187;             // " no responde. Verifique ..."
inline constexpr int ContinuarComunicacion = 1211;
inline constexpr int DefinirDireccionIp = 1335;     // "Debe definir la dirección 'IP' del equipo y ..."

// The 4-digit labels of a parameter backup's ranges: the one every model
// writes first, and the first label of each family (the others follow it).
inline constexpr int EtiquetaComun = 490;         // "00F6"
inline constexpr int EtiquetasVorn = 491;
inline constexpr int EtiquetasKora = 500;
inline constexpr int EtiquetasNw = 508;

}  // namespace vw::texto_enlace
