/*
 * Simulates a module that answers 15-byte packets and holds users' templates, events, parameters
 * and a clock. Recibir gathers the byte stream, cuts out packets with a correct checksum and
 * passes those for this terminal to Atender, which changes the state and builds the replies;
 * Escaneo does so for the two finger commands. Atender then cuts, delays, repeats or drops replies
 * as the counters in fallas_ tell it, so the order of those steps decides how faults combine.
 * Replies come back as an ordered list, each with its own delay.
 */
#include "tools/fingersim/module.h"

#include <algorithm>

namespace vw::sim {

namespace {

constexpr char kInicio = 0x41;
constexpr char kFin = 0x0A;
constexpr size_t kLargo = 15;
constexpr size_t kMaximoDatos = 4096;

constexpr uint8_t kExito = 0x61;
constexpr uint8_t kSigue = 0x62;
constexpr uint8_t kFallaEscaneo = 0x63;
constexpr uint8_t kNoExiste = 0x69;
constexpr uint8_t kNoCoincide = 0x6A;
constexpr uint8_t kEnrolamientoFallido = 0x6D;
constexpr uint8_t kLleno = 0x72;

// Reads four bytes, lowest first: 01 02 00 00 gives 513. The caller makes sure that four bytes
// exist from `desde` on. The cast to uint8_t keeps bytes above 0x7F from being sign-extended.
uint32_t Numero(std::string_view b, size_t desde) {
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(b[desde + static_cast<size_t>(i)]);
  return n;
}

// The inverse of Numero: 513 becomes 01 02 00 00.
std::string Cuatro(uint32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return s;
}

// Sum of the bytes modulo 256. Sender and receiver must both take it over the 13 bytes that
// precede it in the packet.
char Suma(std::string_view b) {
  unsigned s = 0;
  for (char c : b) s += static_cast<uint8_t>(c);
  return static_cast<char>(s & 0xFF);
}

}  // namespace

// A xorshift generator, so the same seed gives the same template on every run and two calls can be
// compared byte for byte. The unsigned arithmetic wraps around by design of the type.
std::string TemplateDePrueba(uint32_t semilla) {
  std::string t(kLargoTemplateModulo, '\0');
  uint32_t x = semilla * 2654435761u + 12345;
  for (char& c : t) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x & 0xFF);
  }
  return t;
}

ModuloSimulado::ModuloSimulado(const ConfiguracionModulo& c, FuenteTiempo& tiempo)
    : tiempo_(tiempo),
      terminal_(c.terminal),
      usuarios_(c.usuarios),
      eventos_(c.eventos),
      capacidad_(c.capacidad),
      colocaciones_(c.colocaciones.begin(), c.colocaciones.end()),
      fallas_(c.fallasIniciales) {
  // Only the distance to the time source is kept, so the module's clock runs on with that source.
  if (c.hora) desfaseSegundos_ = SegundosDesdeOrigen(*c.hora) - SegundosDesdeOrigen(tiempo_.Ahora());
  // Factory settings: every list parameter at its first item.
  for (int id : {133, 129, 128, 101, 132, 144, 102, 131, 147, 130, 117, 103}) parametros_[id] = '0';
  // Parameter 109 is the terminal number; command 0x01 changes it together with terminal_.
  parametros_[109] = terminal_;
  if (eventos_.size() > kMaximoEventosModulo) eventos_.resize(kMaximoEventosModulo);
}

FechaHora ModuloSimulado::Hora() const {
  return SumarSegundos(tiempo_.Ahora(), desfaseSegundos_);
}

// A full list refuses the new event and keeps the old ones.
bool ModuloSimulado::AgregarEvento(const EventoModulo& e) {
  if (eventos_.size() >= kMaximoEventosModulo) return false;
  eventos_.push_back(e);
  return true;
}

// Counts templates, not people: a user with three fingers takes three places of the capacity.
size_t ModuloSimulado::TemplatesTotales() const {
  size_t n = 0;
  for (const auto& [id, t] : usuarios_) n += t.size();
  return n;
}

// Start byte, terminal (2 bytes), command, param (4), size (4) and flag fill positions 0 to 12;
// the checksum is at 13 and the end byte at 14. Numbers go lowest byte first, as Recibir reads
// them.
std::string ModuloSimulado::Respuesta(uint8_t comando, uint32_t param, uint32_t size, uint8_t flag,
                                      uint16_t terminal) const {
  std::string s;
  s += kInicio;
  s += static_cast<char>(terminal & 0xFF);
  s += static_cast<char>(terminal >> 8);
  s += static_cast<char>(comando);
  s += Cuatro(param);
  s += Cuatro(size);
  s += static_cast<char>(flag);
  // Has to come after the flag and before the end byte, since it covers everything written so far.
  s += Suma(s);
  s += kFin;
  return s;
}

void ModuloSimulado::Agregar(std::vector<SalidaModulo>& s, std::string bytes, int64_t demora, bool bloque) {
  s.push_back({std::move(bytes), demora});
  (void)bloque;
}

// Bytes may come in pieces of any size: an incomplete packet stays in entrada_ for the next call,
// and several packets in one call are answered in order.
std::vector<SalidaModulo> ModuloSimulado::Recibir(std::string_view bytes) {
  std::vector<SalidaModulo> salida;
  entrada_ += bytes;
  for (;;) {
    const size_t inicio = entrada_.find(kInicio);
    if (inicio == std::string::npos) {
      entrada_.clear();
      break;
    }
    entrada_.erase(0, inicio);
    if (entrada_.size() < kLargo) break;
    PaqueteRecibidoModulo p;
    p.terminal = static_cast<uint16_t>(static_cast<uint8_t>(entrada_[1]) | static_cast<uint8_t>(entrada_[2]) << 8);
    p.comando = static_cast<uint8_t>(entrada_[3]);
    p.param = Numero(entrada_, 4);
    p.size = Numero(entrada_, 8);
    p.flag = static_cast<uint8_t>(entrada_[12]);
    p.sumaCorrecta = entrada_[13] == Suma(std::string_view(entrada_).substr(0, 13)) && entrada_[14] == kFin;
    if (!p.sumaCorrecta) {
      // Not a packet: look for the next start byte.
      entrada_.erase(0, 1);
      continue;
    }
    // An upload carries its record (the template and LF) and one more LF.
    size_t datos = 0;
    // `size` already counts the template and its LF, hence one byte more for the second LF. A size
    // of 0 or above the limit is taken as no data, so a bad length cannot leave the parser waiting
    // for bytes that never come.
    if (p.comando == 0x07 && p.size > 0 && p.size <= kMaximoDatos) datos = p.size + 1;
    // The header is still in entrada_ here and is parsed again when more bytes arrive, so nothing
    // may be recorded or counted before this point.
    if (entrada_.size() < kLargo + datos) break;
    const std::string cuerpo = entrada_.substr(kLargo, datos);
    entrada_.erase(0, kLargo + datos);
    // 0x85 is answered whatever terminal it names, and its reply carries the real number, so a
    // caller can ask without knowing it.
    const bool nuestro = p.terminal == terminal_ || p.comando == 0x85;
    p.atendido = nuestro;
    // Packets for other terminals are kept too, marked as not attended; past the limit the oldest
    // goes.
    paquetes_.push_back(p);
    if (paquetes_.size() > kMaximoPaquetesGuardados) paquetes_.pop_front();
    if (!nuestro) continue;
    for (SalidaModulo& s : Atender(p, cuerpo)) salida.push_back(std::move(s));
  }
  return salida;
}

// Takes scripted placements in order and fills in a template where the script gives none. The seed
// moves on with each generated finger: for user 5 with semillaDedos_ at 3 it is 83, and 84 the
// next time.
Colocacion ModuloSimulado::SiguienteColocacion(uint32_t usuario) {
  if (!colocaciones_.empty()) {
    Colocacion c = colocaciones_.front();
    colocaciones_.pop_front();
    if (c.templateDedo.empty()) c.templateDedo = TemplateDePrueba(usuario * 16 + semillaDedos_++);
    return c;
  }
  // Nobody scripted the finger: the person's first finger when the module
  // knows them, a new finger otherwise.
  Colocacion c;
  auto it = usuarios_.find(usuario);
  c.templateDedo = it != usuarios_.end() && !it->second.empty() ? it->second.front()
                                                                : TemplateDePrueba(usuario * 16 + semillaDedos_++);
  return c;
}

std::vector<SalidaModulo> ModuloSimulado::Escaneo(uint8_t comando, uint32_t usuario) {
  std::vector<SalidaModulo> s;
  const uint16_t t = terminal_;
  if (comando == 0x08) {
    auto it = usuarios_.find(usuario);
    // The placement is used up even when the user turns out to be unknown, so a script needs one
    // for that attempt as well.
    const Colocacion c = SiguienteColocacion(usuario);
    // A scripted flag replaces the whole exchange with that single reply.
    if (c.bandera) {
      Agregar(s, Respuesta(comando, usuario, 0, *c.bandera, t), c.demoraMs);
      return s;
    }
    if (it == usuarios_.end() || it->second.empty()) {
      Agregar(s, Respuesta(comando, usuario, 0, kNoExiste, t), c.demoraMs);
      return s;
    }
    Agregar(s, Respuesta(comando, usuario, 0, kSigue, t), c.demoraMs);
    // A match is byte equality with one of the user's templates; there is no likeness score.
    const bool coincide = std::find(it->second.begin(), it->second.end(), c.templateDedo) != it->second.end();
    Agregar(s, Respuesta(comando, usuario, 0, coincide ? kExito : kNoCoincide, t), 50);
    return s;
  }
  // Enrolment: two placements of one finger.
  const Colocacion primera = SiguienteColocacion(usuario);
  if (primera.bandera) {
    Agregar(s, Respuesta(comando, usuario, 0, *primera.bandera, t), primera.demoraMs);
    return s;
  }
  // Capacity is checked after the first placement, so a full module still uses one up.
  if (static_cast<int>(TemplatesTotales()) >= capacidad_) {
    Agregar(s, Respuesta(comando, usuario, 0, kLleno, t), primera.demoraMs);
    return s;
  }
  Agregar(s, Respuesta(comando, usuario, 0, kSigue, t), primera.demoraMs);
  Agregar(s, Respuesta(comando, usuario, 0, kExito, t), 50);
  // With no script left, the first placement stands for both, including its delay and quality.
  Colocacion segunda = colocaciones_.empty() ? primera : SiguienteColocacion(usuario);
  if (segunda.bandera) {
    Agregar(s, Respuesta(comando, usuario, 0, *segunda.bandera, t), segunda.demoraMs);
    return s;
  }
  Agregar(s, Respuesta(comando, usuario, 0, kExito, t), segunda.demoraMs);
  // Rewrites the last reply so that its size field carries the quality.
  s.back().bytes = Respuesta(comando, usuario, segunda.calidad, kExito, t);
  // The first placement's template is the one stored; the second gives only its flag, delay and
  // quality. ultimoEnrolado_ is what 0x14 with param 0 returns and what 0x24 removes.
  ultimoEnrolado_ = primera.templateDedo;
  usuarios_[usuario].push_back(ultimoEnrolado_);
  return s;
}

// Works in two stages: the switch carries out the command and fills `s`, then the faults below it
// alter `s`. A case that returns directly skips the second stage and uses up none of its counters.
std::vector<SalidaModulo> ModuloSimulado::Atender(const PaqueteRecibidoModulo& p, std::string_view datos) {
  std::vector<SalidaModulo> s;
  // A copy on purpose of timing: when 0x01 changes terminal_, the reply still carries the number
  // the request was sent to.
  const uint16_t t = terminal_;
  auto simple = [&](uint8_t flag, uint32_t param = 0, uint32_t size = 0) {
    Agregar(s, Respuesta(p.comando, param, size, flag, t));
  };
  // The indices stay right only while nothing is inserted in or removed from `s`, so the block
  // faults must run before the others.
  std::vector<size_t> bloques;  // indices of data blocks in s
  switch (p.comando) {
    case 0x01:
      if (p.flag == 109) {
        // Leaves the switch before anything is stored: the terminal keeps its old number.
        if (fallas_.sinConfirmarId > 0) {
          --fallas_.sinConfirmarId;
          simple(kFallaEscaneo);
          break;
        }
        simple(kExito, 0, p.size);
        terminal_ = static_cast<uint16_t>(p.size);
      } else {
        simple(kExito, 0, p.size);
      }
      parametros_[p.flag] = p.size;
      break;
    case 0x02:
      ++guardados_;
      simple(kExito);
      break;
    case 0x03: {
      uint32_t v = 0;
      // 115 reads the templates held and 116 the places left. The signed 64-bit subtraction lets
      // an overfull module give 0: capacity 2 with 3 templates is -1, raised to 0. A parameter
      // never set reads as 0.
      if (p.flag == 115) v = static_cast<uint32_t>(TemplatesTotales());
      else if (p.flag == 116) v = static_cast<uint32_t>(std::max<int64_t>(0, capacidad_ - static_cast<int64_t>(TemplatesTotales())));
      else if (auto it = parametros_.find(p.flag); it != parametros_.end()) v = it->second;
      simple(kExito, 0, v);
      break;
    }
    case 0x05:
    case 0x08:
      s = Escaneo(p.comando, p.param);
      break;
    case 0x07: {
      // Lost on the way in: nothing is stored. With subidaMuda below, the template is stored and
      // only the answer is missing.
      if (fallas_.subidaPerdida > 0) {
        --fallas_.subidaPerdida;
        return {};
      }
      if (datos.size() != kLargoTemplateModulo + 2) {
        simple(kFallaEscaneo);
        break;
      }
      if (static_cast<int>(TemplatesTotales()) >= capacidad_) {
        simple(kLleno);
        break;
      }
      // First lets subidasAceptadas uploads through, then refuses. With 2 accepted and 1 refused,
      // the third upload fails and the fourth is stored; a negative subidaRechazada goes on
      // refusing.
      if (fallas_.subidaRechazada != 0) {
        if (fallas_.subidasAceptadas > 0) {
          --fallas_.subidasAceptadas;
        } else {
          if (fallas_.subidaRechazada > 0) --fallas_.subidaRechazada;
          simple(kEnrolamientoFallido, p.param);
          break;
        }
      }
      usuarios_[p.param].push_back(std::string(datos.substr(0, kLargoTemplateModulo)));
      // Stored twice but answered once, so only the template count or a later read shows the
      // difference.
      if (fallas_.subidaDoble > 0) {
        --fallas_.subidaDoble;
        usuarios_[p.param].push_back(std::string(datos.substr(0, kLargoTemplateModulo)));
      }
      if (fallas_.subidaMuda > 0) {
        --fallas_.subidaMuda;
        return {};
      }
      simple(kExito, p.param);
      if (fallas_.subidaTardia > 0) {
        --fallas_.subidaTardia;
        s.front().demoraMs += fallas_.demoraSubidaMs;
      }
      break;
    }
    case 0x14: {
      std::vector<std::string> lista;
      if (p.param == 0) {
        if (!ultimoEnrolado_.empty()) lista.push_back(ultimoEnrolado_);
      } else if (auto it = usuarios_.find(p.param); it != usuarios_.end()) {
        lista = it->second;
      }
      if (lista.empty()) {
        simple(kNoExiste, p.param);
        break;
      }
      // Each template is a packet followed by its block, and every packet but the last says that
      // more follow: three templates give six outputs.
      for (size_t i = 0; i < lista.size(); ++i) {
        simple(i + 1 == lista.size() ? kExito : kSigue, p.param, kLargoTemplateModulo);
        bloques.push_back(s.size());
        Agregar(s, lista[i] + kFin);
      }
      break;
    }
    case 0x16:
      // Returns before the erase, so the user is still there after an unanswered deletion.
      if (fallas_.borradoMudo != 0) {
        if (fallas_.borradoMudo > 0) --fallas_.borradoMudo;
        return {};
      }
      usuarios_.erase(p.param);
      simple(kExito, p.param);
      break;
    case 0x17:
      usuarios_.clear();
      simple(kExito);
      break;
    case 0x18: {
      std::vector<uint32_t> ids;
      // One entry per template, so a user with two fingers is listed twice. Pages hold 100
      // entries: with 250 templates, page 2 starts at 200 and has 50, or 200 bytes; page 3 has
      // none and comes without a block.
      for (const auto& [id, ts] : usuarios_) ids.insert(ids.end(), ts.size(), id);
      const size_t desde = static_cast<size_t>(p.param) * 100;
      const size_t c = desde >= ids.size() ? 0 : std::min<size_t>(100, ids.size() - desde);
      simple(kExito, static_cast<uint32_t>(c));
      std::string b;
      for (size_t i = 0; i < c; ++i) b += Cuatro(ids[desde + i]);
      if (!b.empty()) {
        bloques.push_back(s.size());
        Agregar(s, b);
      }
      break;
    }
    case 0x23:
      // Counted before the fault, so Datos shows the request even when it went unanswered.
      ++fijados_;
      if (fallas_.fijadoMudo > 0) {
        --fallas_.fijadoMudo;
        return {};
      }
      simple(kExito);
      break;
    case 0x24:
      ++descartados_;
      if (!ultimoEnrolado_.empty()) {
        // Removes a single copy, from the first user found with it. Users left without templates
        // go afterwards, because erasing map entries inside this loop would break its iteration.
        for (auto& [id, ts] : usuarios_) {
          auto it = std::find(ts.begin(), ts.end(), ultimoEnrolado_);
          if (it != ts.end()) {
            ts.erase(it);
            break;
          }
        }
        std::erase_if(usuarios_, [](const auto& u) { return u.second.empty(); });
      }
      simple(kExito);
      break;
    case 0xD0:
      simple(kExito);
      break;
    case 0x3A: {
      // Each field is one byte, lowest first: param 0x0F0618 is year 24, month 6, day 15. Size
      // holds hour, minute and second in the same way.
      const FechaHora f{2000 + static_cast<int>(p.param & 0xFF), static_cast<int>((p.param >> 8) & 0xFF),
                        static_cast<int>((p.param >> 16) & 0xFF), static_cast<int>(p.size & 0xFF),
                        static_cast<int>((p.size >> 8) & 0xFF), static_cast<int>((p.size >> 16) & 0xFF)};
      // An invalid date is refused and leaves the clock as it was.
      if (!EsValida(f)) {
        simple(kFallaEscaneo);
        break;
      }
      puestasEnHora_.push_back(f);
      desfaseSegundos_ = SegundosDesdeOrigen(f) - SegundosDesdeOrigen(tiempo_.Ahora());
      simple(kExito);
      break;
    }
    case 0x3B: {
      const FechaHora h = Hora();
      // Packs the fields as 0x3A unpacks them.
      simple(kExito, static_cast<uint32_t>(h.anio % 100 | h.mes << 8 | h.dia << 16),
             static_cast<uint32_t>(h.hora | h.minuto << 8 | h.segundo << 16));
      break;
    }
    case 0x3C:
      simple(kExito, static_cast<uint32_t>(eventos_.size()));
      break;
    case 0x3D: {
      ++fallas_.lecturasContadas;
      // The reply can name another event number while the event looked up is still the one asked
      // for.
      const uint32_t nombrado = fallas_.paramEvento >= 0 ? static_cast<uint32_t>(fallas_.paramEvento) : p.param;
      if (p.param >= eventos_.size()) {
        simple(kNoExiste, nombrado);
        break;
      }
      const EventoModulo& e = eventos_[p.param];
      simple(kExito, nombrado, 1);
      // Code, a zero, six date bytes, the user in four, four zeros and LF: 17 bytes.
      std::string r;
      r += static_cast<char>(e.codigo);
      r += '\0';
      for (int v : {e.cuando.anio % 100, e.cuando.mes, e.cuando.dia, e.cuando.hora, e.cuando.minuto, e.cuando.segundo})
        r += static_cast<char>(v);
      r += Cuatro(e.usuario);
      r += std::string(4, '\0');
      r += kFin;
      bloques.push_back(s.size());
      Agregar(s, r);
      break;
    }
    case 0x3E: {
      // Drops the oldest events and never more than there are: asked for 10 with 4 held, it
      // removes and reports 4. The rest move up, so the next event is then read as number 0.
      const size_t n = std::min<size_t>(p.param, eventos_.size());
      eventos_.erase(eventos_.begin(), eventos_.begin() + static_cast<std::ptrdiff_t>(n));
      eventosBorrados_ += n;
      simple(kExito, static_cast<uint32_t>(n));
      break;
    }
    case 0x85:
      simple(kExito, 0, terminal_);
      break;
    case 0x89: {
      if (p.flag == 0x83) break;  // the PC acknowledges a template: nothing to answer
      // The upper half of size picks the template, counted from 0: 0x00020000 asks for the third.
      const uint32_t k = p.size >> 16;
      auto it = usuarios_.find(p.param);
      if (it == usuarios_.end() || k >= it->second.size()) {
        simple(kNoExiste, p.param);
        break;
      }
      if (fallas_.bajadaInexistente != 0) {
        if (fallas_.bajadasAtendidas > 0) {
          --fallas_.bajadasAtendidas;
        } else {
          if (fallas_.bajadaInexistente > 0) --fallas_.bajadaInexistente;
          simple(kNoExiste, p.param);
          break;
        }
      }
      simple(kExito, p.param, 65536 + kLargoTemplateModulo);
      bloques.push_back(s.size());
      // Second packet, template, zeros and LF form one output, so a missing or cut block affects
      // them together.
      Agregar(s, Respuesta(0x89, p.param, k, kExito, t) + it->second[k] + std::string(3, '\0') + kFin);
      break;
    }
    default:
      break;  // not a command this module knows: no answer
  }

  // Faults of the reply.
  if (s.empty()) return s;
  // By now the command has taken effect; only the reply is held back. A positive count is used up,
  // a negative one lasts.
  if (fallas_.silencio != 0) {
    if (fallas_.silencio > 0) --fallas_.silencio;
    return {};
  }
  for (size_t i : bloques) {
    if (fallas_.bloqueFaltante > 0) {
      --fallas_.bloqueFaltante;
      // Emptied, not removed, so the remaining indices still fit; the erase_if after the loop
      // takes it out.
      s[i].bytes.clear();
    } else if (fallas_.bloqueCortado > 0 && fallas_.bloquesEnteros > 0) {
      --fallas_.bloquesEnteros;
    } else if (fallas_.bloqueCortado > 0) {
      --fallas_.bloqueCortado;
      const size_t largo = s[i].bytes.size();
      const auto guardado = static_cast<size_t>(fallas_.largoCortado);
      // The block ends up shorter than it was: 17 bytes become 8 by default, and with largoCortado
      // 40 they become 16.
      s[i].bytes.resize(guardado > 0 ? std::min(guardado, largo - 1) : largo / 2);
    }
  }
  std::erase_if(s, [](const SalidaModulo& x) { return x.bytes.empty(); });
  if (s.empty()) return s;
  if (fallas_.sumaErronea > 0) {
    --fallas_.sumaErronea;
    // Position 13 is the checksum, and XOR with a nonzero value is sure to change it.
    s.front().bytes[13] = static_cast<char>(s.front().bytes[13] ^ 0x5A);
  }
  // A well-formed packet from the next terminal number goes in front. It comes after the checksum
  // fault, which therefore hits the real answer, while the delays below are added to this packet.
  if (fallas_.ajena > 0) {
    --fallas_.ajena;
    s.insert(s.begin(), SalidaModulo{Respuesta(p.comando, p.param, 0, kExito, static_cast<uint16_t>(t + 1)), 0});
  }
  if (fallas_.ocupado > 0) {
    --fallas_.ocupado;
    s.front().demoraMs += fallas_.demoraOcupadoMs;
  }
  if (fallas_.demoraRespuestaMs > 0) s.front().demoraMs += fallas_.demoraRespuestaMs;
  if (p.comando == 0x07 && fallas_.subidaRepetida > 0) {
    if (fallas_.subidasSinRepetir > 0) {
      --fallas_.subidasSinRepetir;
    } else {
      // The answer once more, later: the line keeps what follows behind it.
      --fallas_.subidaRepetida;
      s.push_back({s.front().bytes, fallas_.demoraRepetidaMs});
    }
  }
  if (fallas_.respuestaRepetida != 0) {
    if (fallas_.respuestasSinRepetir > 0) {
      --fallas_.respuestasSinRepetir;
    } else {
      // The whole answer once more, later, as the line delivered it.
      if (fallas_.respuestaRepetida > 0) --fallas_.respuestaRepetida;
      // Copied first, because `s` grows while its old outputs are being repeated. Only the first
      // repeat carries the delay.
      const std::vector<SalidaModulo> respuesta = s;
      s.push_back({respuesta.front().bytes, fallas_.demoraRespuestaRepetidaMs});
      for (size_t i = 1; i < respuesta.size(); ++i) s.push_back({respuesta[i].bytes, 0});
    }
  }
  if (fallas_.salidasDobles != 0) {
    // Each output once more, right behind it.
    std::vector<SalidaModulo> dobles;
    // The count is spent per output, not per command: 3 with a two-output answer doubles both and
    // leaves 1. A negative count doubles everything, and at 0 the rest pass unchanged.
    for (const SalidaModulo& x : s) {
      dobles.push_back(x);
      if (fallas_.salidasDobles == 0) continue;
      if (fallas_.salidasDobles > 0) --fallas_.salidasDobles;
      dobles.push_back({x.bytes, 0});
    }
    s = std::move(dobles);
  }
  // lecturasContadas was raised by this very read, so counting from zero a value of 3 means the
  // third read. Resetting it to 0 disarms the fault.
  if (p.comando == 0x3D && fallas_.lecturaDoble == fallas_.lecturasContadas) {
    // The event read answered twice, as a module that took the request
    // twice, or a line that delivered its answer twice.
    fallas_.lecturaDoble = 0;
    // Repeats only the packet without the event record: right behind the original when there is no
    // delay, otherwise after the whole answer.
    if (fallas_.dobleSoloRespuesta) {
      SalidaModulo copia{s.front().bytes, fallas_.demoraDobleMs};
      if (fallas_.demoraDobleMs == 0)
        s.insert(s.begin() + 1, std::move(copia));
      else
        s.push_back(std::move(copia));
    } else {
      const std::vector<SalidaModulo> respuesta = s;
      s.push_back({respuesta.front().bytes, fallas_.demoraDobleMs});
      for (size_t i = 1; i < respuesta.size(); ++i) s.push_back({respuesta[i].bytes, 0});
    }
  }
  // Outputs are numbered from 1 across all answers. With 3 counted before, three now and
  // salidaPartida 5, the index is 5 - 3 - 1 = 1, the second output of this answer. The split comes
  // after the count, so the late part gets no number.
  const int antes = fallas_.salidasContadas;
  fallas_.salidasContadas += static_cast<int>(s.size());
  if (fallas_.salidaPartida > antes && fallas_.salidaPartida <= fallas_.salidasContadas) {
    // Its first bytes in time, the rest late.
    const auto i = static_cast<size_t>(fallas_.salidaPartida - antes - 1);
    const size_t n = std::min(s[i].bytes.size(), static_cast<size_t>(std::max(fallas_.bytesPartida, 0)));
    SalidaModulo resto{s[i].bytes.substr(n), fallas_.demoraPartidaMs};
    s[i].bytes.resize(n);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(resto));
    // Splitting at 0 or at the full length leaves one part empty, which must not go out.
    std::erase_if(s, [](const SalidaModulo& x) { return x.bytes.empty(); });
  }
  return s;
}

// The time is worked out at the moment of the call, and the state is copied, so later commands do
// not alter a result already taken.
DatosModulo ModuloSimulado::Datos() const {
  DatosModulo d;
  d.terminal = terminal_;
  d.usuarios = usuarios_;
  d.eventos = eventos_;
  d.parametros = parametros_;
  d.hora = Hora();
  d.puestasEnHora = puestasEnHora_;
  d.eventosBorrados = eventosBorrados_;
  d.paquetes.assign(paquetes_.begin(), paquetes_.end());
  d.guardados = guardados_;
  d.fijados = fijados_;
  d.descartados = descartados_;
  d.fallas = fallas_;
  return d;
}

}  // namespace vw::sim
