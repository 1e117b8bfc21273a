#include "clockeditor/editor_copy.h"

#include <utility>

namespace vw {

namespace {

// The saved table's records in use, in order.
std::vector<ConfiguracionReloj> EnUso(const EstadoConfiguracion& estado) {
  std::vector<ConfiguracionReloj> v;
  for (int i = 1; i <= estado.CantConfig && i <= kMaxRelojes; ++i) v.push_back(estado.ConfiguracionArchivo[i]);
  return v;
}

bool MismosRegistros(const std::vector<ConfiguracionReloj>& a, const std::vector<ConfiguracionReloj>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || a[i].id != b[i].id) return false;
  return true;
}

// One value laid under the operator's: the operator's when changed from
// the base, the saved one otherwise. `conflicto`: both changed it, apart.
std::string Tres(const std::string& base, const std::string& suyo, const std::string& guardado, bool& conflicto) {
  conflicto = false;
  if (suyo == base) return guardado;
  conflicto = guardado != base && guardado != suyo;
  return suyo;
}

struct Fusion {
  ConfiguracionReloj& registro;
  std::vector<NotaFusion>& notas;

  void Valor(std::string& destino, const std::string& base, const std::string& suyo, const std::string& guardado,
             int campo, int parte) {
    bool conflicto = false;
    std::string valor = Tres(base, suyo, guardado, conflicto);
    if (conflicto) {
      NotaFusion n;
      n.tipo = NotaFusion::Tipo::Conflicto;
      n.campo = campo;
      n.parte = parte;
      n.suyo = suyo;
      n.guardado = guardado;
      notas.push_back(std::move(n));
    }
    destino = std::move(valor);
  }
};

ConfiguracionReloj FusionarRegistro(const ConfiguracionReloj& base, const ConfiguracionReloj& suyo,
                                    const ConfiguracionReloj& guardado, std::vector<NotaFusion>& notas) {
  ConfiguracionReloj r = suyo;
  const size_t desde = notas.size();
  Fusion f{r, notas};
  for (int n = 1; n < campo::FormatoRegistro; ++n) f.Valor(r[n], base[n], suyo[n], guardado[n], n, 0);
  const int f12 = campo::FormatoRegistro;
  const PartesFormato b = PartirFormato(base[f12]), s = PartirFormato(suyo[f12]), g = PartirFormato(guardado[f12]);
  if (b.partido && s.partido && g.partido) {
    PartesFormato m;
    f.Valor(m.opciones, b.opciones, s.opciones, g.opciones, f12, 1);
    f.Valor(m.tipo, b.tipo, s.tipo, g.tipo, f12, 2);
    f.Valor(m.plantilla, b.plantilla, s.plantilla, g.plantilla, f12, 3);
    r[f12] = m.opciones + m.tipo + "\\" + m.plantilla;
  } else {
    f.Valor(r[f12], base[f12], suyo[f12], guardado[f12], f12, 0);
  }
  // What the line held after its twelfth field is no box's: the saved one.
  bool ignorado = false;
  r.sobrante = Tres(base.sobrante, suyo.sobrante, guardado.sobrante, ignorado);
  r.lineaEnArchivo = guardado.lineaEnArchivo;
  r.id = suyo.id;
  for (size_t i = desde; i < notas.size(); ++i) {
    notas[i].serie = r[campo::NumeroSerie];
    notas[i].ubicacion = r[campo::Ubicacion];
  }
  return r;
}

// The base a record is merged from when the copy committed it to the saved
// table and the file never got it (a quick action commits the editor's
// records without writing the file; `archivo` is the record as the file
// holds it). A reading of the file puts the file's values back in the saved
// table: a value the commit changed that the saved table holds as the file
// has it again is the operator's change over the file's, not the saved
// table's change over the operator's.
ConfiguracionReloj BaseSinGrabar(const ConfiguracionReloj& base, const ConfiguracionReloj& archivo,
                                 const ConfiguracionReloj& guardado) {
  const auto devuelto = [](const std::string& b, const std::string& a, const std::string& g) {
    return b != a && g == a ? a : b;
  };
  ConfiguracionReloj r = base;
  for (int n = 1; n < campo::FormatoRegistro; ++n) r[n] = devuelto(base[n], archivo[n], guardado[n]);
  const int f12 = campo::FormatoRegistro;
  const PartesFormato b = PartirFormato(base[f12]), a = PartirFormato(archivo[f12]), g = PartirFormato(guardado[f12]);
  // Field 12 in the parts the merge keeps apart.
  if (b.partido && a.partido && g.partido)
    r[f12] = devuelto(b.opciones, a.opciones, g.opciones) + devuelto(b.tipo, a.tipo, g.tipo) + "\\" +
             devuelto(b.plantilla, a.plantilla, g.plantilla);
  else
    r[f12] = devuelto(base[f12], archivo[f12], guardado[f12]);
  return r;
}

// The record of identity `id` in `tabla` (null: none).
const ConfiguracionReloj* ConId(const TablaRelojes& tabla, int id) {
  for (int i = 1; i <= kMaxRelojes; ++i)
    if (tabla[i].id == id && !tabla[i].Libre()) return &tabla[i];
  return nullptr;
}

NotaFusion NotaDe(NotaFusion::Tipo tipo, const ConfiguracionReloj& r) {
  NotaFusion n;
  n.tipo = tipo;
  n.serie = r[campo::NumeroSerie];
  n.ubicacion = r[campo::Ubicacion];
  return n;
}

}  // namespace

PartesFormato PartirFormato(const std::string& formato) {
  PartesFormato p;
  const size_t barra = formato.find('\\');
  if (barra == std::string::npos || barra == 0) return p;
  p.partido = true;
  p.opciones = formato.substr(0, barra - 1);
  p.tipo = formato.substr(barra - 1, 1);
  p.plantilla = formato.substr(barra + 1);
  return p;
}

void CopiaRelojes::Tomar(EstadoConfiguracion& estado) {
  estado.AsegurarIds();
  tabla_.Vaciar();
  cantidad_ = 0;
  base_.clear();
  eliminados_.clear();
  for (const ConfiguracionReloj& r : EnUso(estado)) {
    if (r.Libre()) continue;
    tabla_[++cantidad_] = r;
    base_[r.id] = r;
  }
  sinGrabar_.clear();
  nuevosSinGrabar_.clear();
  Ver(estado);
}

void CopiaRelojes::Confirmada(EstadoConfiguracion& estado) {
  Tomar(estado);
  for (const auto& [id, guardado] : base_) {
    const ConfiguracionReloj* a = ConId(estado.TablaEnArchivo, id);
    if (a == nullptr) nuevosSinGrabar_.insert(id);
    else if (!(*a == guardado)) sinGrabar_[id] = *a;
  }
}

void CopiaRelojes::Ver(const EstadoConfiguracion& estado) { vista_ = EnUso(estado); }

int CopiaRelojes::IndiceDeId(int id) const {
  if (id == 0) return 0;
  for (int i = 1; i <= cantidad_; ++i)
    if (tabla_[i].id == id) return i;
  return 0;
}

bool CopiaRelojes::Agregar(const ConfiguracionReloj& registro) {
  if (cantidad_ >= kMaxRelojes) return false;
  tabla_[++cantidad_] = registro;
  return true;
}

void CopiaRelojes::Eliminar(int indice) {
  if (indice < 1 || indice > cantidad_) return;
  const int id = tabla_[indice].id;
  if (base_.count(id) > 0) eliminados_.insert(id);
  for (int i = indice; i < cantidad_; ++i) tabla_[i] = std::move(tabla_[i + 1]);
  tabla_[cantidad_].Vaciar();
  --cantidad_;
}

bool CopiaRelojes::Agregado(int indice) const {
  return indice >= 1 && indice <= cantidad_ && base_.count(tabla_[indice].id) == 0;
}

bool CopiaRelojes::Cambiado(int indice) const {
  if (indice < 1 || indice > cantidad_) return false;
  const auto b = base_.find(tabla_[indice].id);
  return b == base_.end() || !(b->second == tabla_[indice]);
}

bool CopiaRelojes::HayCambios(const ConfiguracionReloj& agregadoSinTocar) const {
  if (!eliminados_.empty()) return true;
  for (int i = 1; i <= cantidad_; ++i) {
    if (!Cambiado(i)) continue;
    if (Agregado(i) && tabla_[i] == agregadoSinTocar) continue;
    return true;
  }
  return false;
}

bool CopiaRelojes::GuardadaCambio(const EstadoConfiguracion& estado) const {
  return !MismosRegistros(vista_, EnUso(estado));
}

std::vector<NotaFusion> CopiaRelojes::Fusionar(const EstadoConfiguracion& estado) {
  std::vector<NotaFusion> notas;
  const std::vector<ConfiguracionReloj> guardados = EnUso(estado);
  std::map<int, size_t> lugar;  // identity -> place in `guardados`
  for (size_t k = 0; k < guardados.size(); ++k)
    if (guardados[k].id != 0) lugar[guardados[k].id] = k;

  std::vector<ConfiguracionReloj> filas;
  for (int i = 1; i <= cantidad_; ++i) {
    ConfiguracionReloj r = tabla_[i];
    const auto b = base_.find(r.id);
    if (b == base_.end()) {  // added here: only the operator's
      filas.push_back(std::move(r));
      continue;
    }
    const auto g = lugar.find(r.id);
    if (g == lugar.end()) {
      const bool cambiado = !(r == b->second);
      base_.erase(b);
      // A clock added here and committed, never written: the reading of a
      // file without it leaves it what it was, a clock added here.
      if (nuevosSinGrabar_.erase(r.id) > 0) {
        filas.push_back(std::move(r));
        continue;
      }
      if (!cambiado) continue;
      notas.push_back(NotaDe(NotaFusion::Tipo::Desaparecido, r));
      r.lineaEnArchivo = 0;
      filas.push_back(std::move(r));
      continue;
    }
    const ConfiguracionReloj& guardado = guardados[g->second];
    const auto a = sinGrabar_.find(r.id);
    filas.push_back(FusionarRegistro(a == sinGrabar_.end() ? b->second : BaseSinGrabar(b->second, a->second, guardado),
                                     r, guardado, notas));
    b->second = guardado;
  }
  // A deletion of a clock the saved table no longer has is nothing more.
  for (auto it = eliminados_.begin(); it != eliminados_.end();) {
    if (lugar.count(*it) > 0) {
      ++it;
      continue;
    }
    base_.erase(*it);
    it = eliminados_.erase(it);
  }
  // The saved clocks the copy never had, each after the copy's record of
  // the saved clock before it (at the front when none is there).
  for (size_t k = 0; k < guardados.size(); ++k) {
    const ConfiguracionReloj& nuevo = guardados[k];
    if (nuevo.Libre() || base_.count(nuevo.id) > 0) continue;
    if (filas.size() >= static_cast<size_t>(kMaxRelojes)) {
      notas.push_back(NotaDe(NotaFusion::Tipo::SinLugar, nuevo));
      continue;
    }
    size_t destino = 0;
    for (size_t j = k; j-- > 0 && destino == 0;) {
      for (size_t f = 0; f < filas.size(); ++f) {
        if (filas[f].id == guardados[j].id) {
          destino = f + 1;
          break;
        }
      }
    }
    filas.insert(filas.begin() + static_cast<std::ptrdiff_t>(destino), nuevo);
    base_[nuevo.id] = nuevo;
  }

  tabla_.Vaciar();
  cantidad_ = static_cast<int>(filas.size());
  for (int i = 1; i <= cantidad_; ++i) tabla_[i] = std::move(filas[static_cast<size_t>(i - 1)]);
  // A commit the saved table holds as the file has it is done with.
  for (auto it = sinGrabar_.begin(); it != sinGrabar_.end();) {
    const auto b = base_.find(it->first);
    if (b == base_.end() || b->second == it->second) it = sinGrabar_.erase(it);
    else ++it;
  }
  std::erase_if(nuevosSinGrabar_, [this](int id) { return base_.count(id) == 0; });
  Ver(estado);
  return notas;
}

bool CopiaRelojes::TomarLeidos(std::map<int, EstadoConfiguracion::ValoresDelReloj>& leidos) {
  bool cambio = false;
  for (const auto& [id, valores] : leidos) {
    const int i = IndiceDeId(id);
    const auto b = base_.find(id);
    if (i == 0 || b == base_.end()) continue;
    ConfiguracionReloj& r = tabla_[i];
    for (const auto& [n, valor] : {std::pair{campo::PorcentajeCacheo, &valores.cacheo},
                                   std::pair{campo::Tmef, &valores.tmef}}) {
      if (r[n] != b->second[n] || r[n] == *valor) continue;
      r[n] = *valor;
      cambio = true;
    }
  }
  leidos.clear();
  return cambio;
}

}  // namespace vw
