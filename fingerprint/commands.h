#pragma once
// The commands the program sends to a fingerprint module, the result flags
// it reads in the replies, and how long a reply to each may take.
#include <cstdint>

namespace vw::huella {

namespace comando {
inline constexpr uint8_t PonerParametro = 0x01;
inline constexpr uint8_t GuardarParametros = 0x02;  // after all parameters were written
inline constexpr uint8_t LeerParametro = 0x03;
inline constexpr uint8_t EnrolarPorEscaneo = 0x05;
inline constexpr uint8_t EnrolarTemplate = 0x07;
inline constexpr uint8_t Verificar = 0x08;
inline constexpr uint8_t LeerTemplatesAnterior = 0x14;
inline constexpr uint8_t BorrarUsuario = 0x16;
inline constexpr uint8_t BorrarTodos = 0x17;
inline constexpr uint8_t ListarUsuarios = 0x18;
inline constexpr uint8_t FijarEnrolamiento = 0x23;
inline constexpr uint8_t DescartarEnrolamiento = 0x24;
inline constexpr uint8_t PonerHora = 0x3A;
inline constexpr uint8_t LeerHora = 0x3B;
inline constexpr uint8_t ContarEventos = 0x3C;
inline constexpr uint8_t LeerEvento = 0x3D;
inline constexpr uint8_t BorrarEventos = 0x3E;
inline constexpr uint8_t LeerDireccion = 0x85;
inline constexpr uint8_t BajarTemplate = 0x89;
inline constexpr uint8_t CerrarEnrolamiento = 0xD0;
}  // namespace comando

namespace bandera {
inline constexpr uint8_t Exito = 0x61;
inline constexpr uint8_t SigueOtra = 0x62;      // the finger was read; another reply follows
inline constexpr uint8_t FallaEscaneo = 0x63;
inline constexpr uint8_t NoExiste = 0x69;       // no such user, or no (further) template
inline constexpr uint8_t NoCoincide = 0x6A;
inline constexpr uint8_t Reintente = 0x6B;
inline constexpr uint8_t TiempoAgotado = 0x6C;
inline constexpr uint8_t EnrolamientoFallido = 0x6D;
inline constexpr uint8_t EnrolamientoRechazado = 0x72;  // the module is full
inline constexpr uint8_t Escanear = 0x71;       // the flag of enrol, verify and upload requests
inline constexpr uint8_t PedirTemplate = 0x01;  // the flag of a template download request
inline constexpr uint8_t AcusarTemplate = 0x83; // the flag of its acknowledgement
}  // namespace bandera

// Lengths of what follows a reply.
inline constexpr std::size_t kLargoEvento = 17;
inline constexpr std::size_t kLargoDireccion = 4;
inline constexpr std::size_t kLargoPaqueteTemplate = 403;
inline constexpr std::size_t kLargoTemplate = 384;
inline constexpr std::size_t kLargoRegistroTemplate = 385;  // the template and its LF
inline constexpr uint32_t kIdsPorPagina = 100;

// How long one reply may take after the command: the scans and the user
// list wait for a person or for the module's flash, the rest answer at once.
inline constexpr int64_t EsperaDeComandoMs(uint8_t c) {
  return c == comando::EnrolarPorEscaneo || c == comando::Verificar || c == comando::ListarUsuarios ? 15000
                                                                                                   : 1000;
}

}  // namespace vw::huella
