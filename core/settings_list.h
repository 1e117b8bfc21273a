#pragma once
// The fixed tables of the settings file. Each keeps the numbering the rest of
// the program uses (most from 1, the capture schedule from 0) and never grows
// beyond its size: a write outside it or an addition to a full table answers
// false, and MensajeTablaLlena gives the text to tell the operator.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// "La tabla <nombre> está llena (<capacidad> entradas)."
std::string MensajeTablaLlena(std::string_view nombre, int capacidad);

template <int N, int Primero = 1>
class ListaFija {
 public:
  static constexpr int kCapacidad = N;
  static constexpr int kPrimero = Primero;
  static constexpr int kUltimo = Primero + N - 1;

  static constexpr bool Valido(int n) { return n >= kPrimero && n <= kUltimo; }

  // Entry n; "" outside the table.
  const std::string& operator[](int n) const {
    static const std::string vacio;
    return Valido(n) ? e_[static_cast<size_t>(n - kPrimero)] : vacio;
  }

  // False (and nothing stored) outside the table.
  bool Fijar(int n, std::string texto) {
    if (!Valido(n)) return false;
    e_[static_cast<size_t>(n - kPrimero)] = std::move(texto);
    return true;
  }

  // Number of the first empty entry, or kPrimero - 1 when there is none.
  int PrimeraVacia() const {
    for (int i = 0; i < N; ++i)
      if (e_[static_cast<size_t>(i)].empty()) return i + kPrimero;
    return kPrimero - 1;
  }

  // Into the first empty entry, as the program adds to its lists; false when
  // the table is full. An empty text is refused: it would fill nothing.
  bool Agregar(std::string texto) {
    if (texto.empty()) return false;
    const int n = PrimeraVacia();
    if (!Valido(n)) return false;
    return Fijar(n, std::move(texto));
  }

  bool Contiene(std::string_view texto) const {
    for (const auto& e : e_)
      if (e == texto) return true;
    return false;
  }

  void Vaciar() {
    for (auto& e : e_) e.clear();
  }
  bool Vacia() const {
    for (const auto& e : e_)
      if (!e.empty()) return false;
    return true;
  }
  int NoVacias() const {
    int c = 0;
    for (const auto& e : e_)
      if (!e.empty()) ++c;
    return c;
  }

  // The entries in order, for iteration (element 0 is entry kPrimero).
  const std::array<std::string, N>& Entradas() const { return e_; }

  bool operator==(const ListaFija&) const = default;

 private:
  std::array<std::string, N> e_{};
};

// One pair of the punch-code translation table: the punch code and the
// clock serial, ":" and the new code.
struct ParCambioCodigo {
  std::string desde;
  std::string hacia;
  bool operator==(const ParCambioCodigo&) const = default;
};

// The table behind `TablaCambioCodigos`: pairs 1 to Cantidad() (the
// program's `CantCambioCodigos`), at most 10000.
class TablaDeCambios {
 public:
  static constexpr int kCapacidad = 10000;

  int Cantidad() const { return static_cast<int>(pares_.size()); }
  // Pair n (1-based); an empty pair outside 1..Cantidad().
  const ParCambioCodigo& operator[](int n) const;
  // Appended as pair Cantidad() + 1; false when the table is full.
  bool Agregar(std::string desde, std::string hacia);
  // Replaces pair n (1..Cantidad()); false outside.
  bool Fijar(int n, ParCambioCodigo par);
  void Vaciar() { pares_.clear(); }
  const std::vector<ParCambioCodigo>& Pares() const { return pares_; }

  bool operator==(const TablaDeCambios&) const = default;

 private:
  std::vector<ParCambioCodigo> pares_;
};

}  // namespace vw
