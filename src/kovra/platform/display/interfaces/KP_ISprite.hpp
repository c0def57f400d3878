#pragma once

// A transformable display object: size, position, scale, rotation and opacity. The
// display-list sprite implements it and the clip interface extends it; views have members of
// the same names, so clip views satisfy it by forwarding to them.
class KP_ISprite {
 public:
  virtual double width() const = 0;
  virtual void setWidth(double value) = 0;
  virtual double height() const = 0;
  virtual void setHeight(double value) = 0;
  virtual void setX(double value) = 0;
  virtual void setY(double value) = 0;
  virtual double x() const = 0;
  virtual double y() const = 0;
  virtual void setScaleX(double value) = 0;
  virtual void setScaleY(double value) = 0;
  virtual double scaleX() const = 0;
  virtual double scaleY() const = 0;
  virtual void setRotation(double value) = 0;
  virtual double rotation() const = 0;
  virtual void setAlpha(double value) = 0;
  virtual double alpha() const = 0;

 protected:
  ~KP_ISprite() = default;
};
