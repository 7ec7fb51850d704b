0
0
10

a
bbabba
0
0
6
 
 
S
0
0
1
a
 
R
0
0
2
b
 
R
0
1
3
 
 
L
0
1
1
a
a
R
0
1
1
b
b
R
0
2
4
 
 
L
0
2
2
a
a
R
0
2
2
b
b
R
0
3
6
 
 
S
0
3
5
a
 
L
0
3
7
b
b
S
0
4
6
 
 
S
0
4
7
a
a
S
0
4
5
b
 
L
0
5
0
 
 
R
0
5
5
a
a
L
0
5
5
b
b
L
0
